#include "platform/reg_document.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/gbk.h"

namespace kelmora::platform {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Bytes per line of a hex(1) value, so the file stays readable.
constexpr std::size_t kHexBytesPerLine = 24;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a key path at its backslashes; false when a component is empty.
bool splitKey(std::string_view path, std::vector<std::string_view>& parts) {
    parts.clear();
    if (path.empty()) return true;
    for (;;) {
        const std::size_t slash = path.find('\\');
        const std::string_view part = path.substr(0, slash);
        if (part.empty()) return false;
        parts.push_back(part);
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

bool holdsLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A key path the file can hold: non-empty components, no line breaks.
bool isWritableKeyPath(std::string_view keyPath) {
    std::vector<std::string_view> parts;
    return !keyPath.empty() && splitKey(keyPath, parts) && !holdsLineBreakOrNul(keyPath);
}

// Reads a quoted text whose only escapes are \\ and \"; rest starts at the
// opening quote and ends up after the closing one.
bool parseQuoted(std::string_view& rest, std::string& out) {
    rest.remove_prefix(1);
    while (!rest.empty()) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == '"') return true;
        if (c == '\\') {
            if (rest.empty() || (rest.front() != '\\' && rest.front() != '"')) return false;
            out += rest.front();
            rest.remove_prefix(1);
        } else {
            out += c;
        }
    }
    return false;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Comma-separated byte pairs; a backslash after a comma continues the list on
// the next line. line is advanced to the last line the value uses.
bool parseHexBytes(const std::vector<std::string>& lines, std::size_t& line, std::string_view rest,
                   std::vector<std::uint8_t>& out) {
    rest = trimLeft(rest);
    if (rest.empty()) return true;
    for (;;) {
        if (rest.size() < 2 || hexDigit(rest[0]) < 0 || hexDigit(rest[1]) < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hexDigit(rest[0]) * 16 + hexDigit(rest[1])));
        rest = trimLeft(rest.substr(2));
        if (rest.empty()) return true;
        if (rest.front() != ',') return false;
        rest = trimLeft(rest.substr(1));
        if (!rest.empty() && rest.front() == '\\') {
            if (!trimLeft(rest.substr(1)).empty()) return false;
            if (line + 1 >= lines.size()) return false;
            ++line;
            rest = trimLeft(lines[line]);
        }
    }
}

// Text of a hex(1)/hex(2) value: UTF-16LE up to its first NUL.
std::string stringFromUtf16Bytes(const std::vector<std::uint8_t>& data) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        units += unit;
    }
    return gbk::utf16ToUtf8(units);
}

std::vector<std::string> hexValueLines(std::string_view namePart, std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : gbk::utf8ToUtf16(text)) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    constexpr char kDigits[] = "0123456789abcdef";
    std::vector<std::string> lines;
    std::string line = std::string(namePart) + "=hex(1):";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        line += kDigits[bytes[i] >> 4];
        line += kDigits[bytes[i] & 0xF];
        if (i + 1 == bytes.size()) break;
        line += ',';
        if ((i + 1) % kHexBytesPerLine == 0) {
            line += '\\';
            lines.push_back(std::move(line));
            line = "  ";
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

}  // namespace

RegDocument RegDocument::parse(std::string_view text) {
    RegDocument doc;
    if (text.substr(0, kBom.size()) == kBom) {
        doc.bom_ = true;
        text.remove_prefix(kBom.size());
    }
    bool sawEol = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf) line.remove_suffix(1);
        if (newline != std::string_view::npos && !sawEol) {
            doc.eol_ = crlf ? "\r\n" : "\n";
            sawEol = true;
        }
        doc.lines_.emplace_back(line);
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }

    const bool blank = std::all_of(doc.lines_.begin(), doc.lines_.end(),
                                   [](const std::string& l) { return trimLeft(l).empty(); });
    if (blank) {
        doc.lines_.clear();
        return doc;
    }

    const auto fail = [&doc](std::size_t line) {
        doc.damagedLine_ = line + 1;
        doc.blocks_.clear();
        doc.values_.clear();
        return doc;
    };
    if (trimRight(doc.lines_[0]) != kHeader) return fail(0);

    std::vector<std::string_view> parts;
    for (std::size_t i = 1; i < doc.lines_.size(); ++i) {
        const std::string_view line = trimLeft(doc.lines_[i]);
        if (line.empty() || line.front() == ';') continue;

        if (line.front() == '[') {
            const std::string_view header = trimRight(line);
            if (header.size() < 3 || header.back() != ']') return fail(i);
            const std::string_view path = header.substr(1, header.size() - 2);
            // "[-key]" deletes a key on import; a store has nothing to delete.
            if (path.front() == '-' || !splitKey(path, parts)) return fail(i);
            Block block;
            block.root = std::string(parts[0]);
            block.localMachine = equalIgnoringCase(parts[0], kLocalMachine);
            if (parts.size() > 1) block.keyPath = std::string(path.substr(parts[0].size() + 1));
            block.headerLine = block.lastLine = i;
            doc.blocks_.push_back(std::move(block));
            continue;
        }

        if (doc.blocks_.empty() || (line.front() != '"' && line.front() != '@')) return fail(i);
        RegValue value;
        value.block = doc.blocks_.size() - 1;
        value.firstLine = i;
        std::string_view rest = line;
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else if (!parseQuoted(rest, value.name)) {
            return fail(i);
        }
        rest = trimLeft(rest);
        if (rest.empty() || rest.front() != '=') return fail(i);
        rest = trimLeft(rest.substr(1));

        bool hexData = false;
        if (!rest.empty() && rest.front() == '"') {
            value.type = kRegString;
            if (!parseQuoted(rest, value.text) || !trimLeft(rest).empty()) return fail(i);
        } else if (startsWithIgnoringCase(rest, "dword:")) {
            const std::string_view digits = trimRight(rest.substr(6));
            if (digits.empty() || digits.size() > 8) return fail(i);
            std::uint32_t number = 0;
            for (const char c : digits) {
                if (hexDigit(c) < 0) return fail(i);
                number = number * 16 + static_cast<std::uint32_t>(hexDigit(c));
            }
            value.type = kRegDword;
            for (int shift = 0; shift < 32; shift += 8) {
                value.data.push_back(static_cast<std::uint8_t>(number >> shift));
            }
        } else if (startsWithIgnoringCase(rest, "hex:")) {
            value.type = kRegBinary;
            hexData = true;
            rest.remove_prefix(4);
        } else if (startsWithIgnoringCase(rest, "hex(")) {
            rest.remove_prefix(4);
            const std::size_t close = rest.find("):");
            if (close == 0 || close == std::string_view::npos || close > 8) return fail(i);
            std::uint32_t type = 0;
            for (const char c : rest.substr(0, close)) {
                if (hexDigit(c) < 0) return fail(i);
                type = type * 16 + static_cast<std::uint32_t>(hexDigit(c));
            }
            value.type = type;
            hexData = true;
            rest.remove_prefix(close + 2);
        } else {
            return fail(i);
        }
        if (hexData) {
            if (!parseHexBytes(doc.lines_, i, rest, value.data)) return fail(i);
            if (value.type == kRegString || value.type == kRegExpandString) {
                value.text = stringFromUtf16Bytes(value.data);
            }
        }
        value.lastLine = i;
        doc.blocks_.back().lastLine = i;
        doc.values_.push_back(std::move(value));
    }
    return doc;
}

bool RegDocument::keyExists(std::string_view keyPath) const {
    return std::any_of(blocks_.begin(), blocks_.end(), [keyPath](const Block& b) {
        if (!b.localMachine) return false;
        if (keyPath.empty() || equalIgnoringCase(b.keyPath, keyPath)) return true;
        return b.keyPath.size() > keyPath.size() && startsWithIgnoringCase(b.keyPath, keyPath) &&
               b.keyPath[keyPath.size()] == '\\';
    });
}

const RegValue* RegDocument::findValue(std::string_view keyPath, std::string_view name) const {
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
        const Block& block = blocks_[it->block];
        if (block.localMachine && equalIgnoringCase(block.keyPath, keyPath) &&
            equalIgnoringCase(it->name, name)) {
            return &*it;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::string_view, const RegValue*>> RegDocument::localMachineValues() const {
    std::vector<std::pair<std::string_view, const RegValue*>> out;
    for (const RegValue& value : values_) {
        const Block& block = blocks_[value.block];
        if (block.localMachine) out.emplace_back(block.keyPath, &value);
    }
    return out;
}

bool RegDocument::setString(std::string_view keyPath, std::string_view name,
                            std::string_view text) {
    if (damaged() || !isWritableKeyPath(keyPath) || holdsLineBreakOrNul(name)) return false;
    text = text.substr(0, text.find('\0'));

    const RegValue* existing = findValue(keyPath, name);
    const std::string_view writtenName = existing ? std::string_view(existing->name) : name;
    const std::string namePart = writtenName.empty() ? std::string("@") : quoted(writtenName);
    std::vector<std::string> valueLines;
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        valueLines = hexValueLines(namePart, text);
    } else {
        valueLines.push_back(namePart + "=" + quoted(text));
    }

    if (existing) {
        const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(existing->firstLine);
        const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(existing->lastLine) + 1;
        lines_.insert(lines_.erase(first, last), valueLines.begin(), valueLines.end());
    } else {
        const auto block =
            std::find_if(blocks_.rbegin(), blocks_.rend(), [keyPath](const Block& b) {
                return b.localMachine && equalIgnoringCase(b.keyPath, keyPath);
            });
        if (block != blocks_.rend()) {
            const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(block->lastLine) + 1;
            lines_.insert(at, valueLines.begin(), valueLines.end());
        } else {
            insertKeyBlock(keyPath, std::move(valueLines));
        }
    }
    reparse();
    return true;
}

bool RegDocument::addKey(std::string_view keyPath) {
    if (damaged() || !isWritableKeyPath(keyPath)) return false;
    if (!keyExists(keyPath)) {
        insertKeyBlock(keyPath, {});
        reparse();
    }
    return true;
}

// A new key goes after the last block that shares most of its path, so that a
// new section lands beside its siblings; its leading components take the case
// they already have in the file.
std::size_t RegDocument::placeNewKey(std::string_view keyPath, std::string& header) const {
    std::vector<std::string_view> wanted;
    std::vector<std::string_view> have;
    splitKey(keyPath, wanted);
    std::size_t bestCommon = 0;
    const Block* best = nullptr;
    for (const Block& block : blocks_) {
        if (!block.localMachine || !splitKey(block.keyPath, have)) continue;
        std::size_t common = 0;
        while (common < have.size() && common < wanted.size() &&
               equalIgnoringCase(have[common], wanted[common])) {
            ++common;
        }
        if (common >= bestCommon) {
            bestCommon = common;
            best = &block;
        }
    }
    header = "[" + (best ? best->root : std::string(kLocalMachine));
    if (best) splitKey(best->keyPath, have);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        header += '\\';
        header += i < bestCommon ? have[i] : wanted[i];
    }
    header += ']';
    return best ? best->lastLine + 1 : lines_.size();
}

void RegDocument::insertKeyBlock(std::string_view keyPath, std::vector<std::string> valueLines) {
    if (lines_.empty()) lines_.emplace_back(kHeader);
    std::string header;
    const std::size_t at = placeNewKey(keyPath, header);
    std::vector<std::string> block;
    block.emplace_back();
    block.push_back(std::move(header));
    for (auto& line : valueLines) block.push_back(std::move(line));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
}

void RegDocument::reparse() {
    *this = parse(serialize());
}

std::string RegDocument::serialize() const {
    std::string out;
    if (bom_) out += kBom;
    if (lines_.empty()) return out + std::string(kHeader) + eol_;
    for (const std::string& line : lines_) {
        out += line;
        out += eol_;
    }
    return out;
}

}  // namespace kelmora::platform
