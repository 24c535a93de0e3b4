/*
 * Parses a registry export text into lines, key blocks and values, answers lookups on its
 * HKEY_LOCAL_MACHINE keys, and edits it while leaving the other lines as they were. parse splits
 * the text into lines_, remembering a byte-order mark and the first line end. readEntries then
 * records the header line and last line of each block, and the line span and block index of each
 * value. A syntax error leaves damagedLine_ set and no blocks or values. setString and addKey
 * rewrite lines_ and then move every recorded line number with shiftLines so the spans stay right;
 * serialize joins lines_ again with the remembered line end.
 */
#include "platform/reg_document.h"

#include <algorithm>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/gbk.h"

namespace kelmora::platform {
namespace {

// readEntries requires the first line, trailing blanks aside, to be exactly this; insertKeyBlock
// writes it into an empty document.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
// The UTF-8 byte-order mark; readLines records it in bom_ and serialize writes it back.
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
    // Example: "A\B" gives A and B, while "A\\B" or a leading or trailing backslash gives false.
    // An empty path succeeds with no parts, which placeNewKey relies on for a block with no key
    // path.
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
    // The view is three bytes long so that the NUL is part of the set; a plain literal would end
    // before it.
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
    // The opening quote is dropped without a check; every caller has already seen '"' at the
    // front.
    rest.remove_prefix(1);
    while (!rest.empty()) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == '"') return true;
        if (c == '\\') {
            // Any other escape, or a backslash at the end of the text, fails. Example: a\"b is
            // read as a"b.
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
        // The inverse of parseQuoted: only backslash and quote are escaped, so parseQuoted reads
        // the output back unchanged.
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
    // An empty list, as in "hex:", is valid and gives no bytes.
    if (rest.empty()) return true;
    for (;;) {
        // Each byte must be exactly two hex digits, so "0a" is read and a lone "a" fails; a comma
        // with nothing after it, as in "01,", fails here too.
        if (rest.size() < 2 || hexDigit(rest[0]) < 0 || hexDigit(rest[1]) < 0) return false;
        // Example: "1f" gives 1 × 16 + 15 = 31.
        out.push_back(static_cast<std::uint8_t>(hexDigit(rest[0]) * 16 + hexDigit(rest[1])));
        rest = trimLeft(rest.substr(2));
        if (rest.empty()) return true;
        if (rest.front() != ',') return false;
        rest = trimLeft(rest.substr(1));
        // The backslash must be the last non-blank on its line and a next line must exist. Parsing
        // resumes at the start of that line, after its blanks, and line is advanced so the caller
        // records the last line the value uses.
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
    // Bytes are read as little-endian pairs: 41 00 gives the unit 0x0041. An odd trailing byte is
    // ignored, and the first zero unit ends the text.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        units += unit;
    }
    return gbk::utf16ToUtf8(units);
}

// "[HIVE\key\path]": the hive and the path below it.
struct KeyHeader {
    std::string root;
    bool localMachine = false;
    std::string keyPath;
};

std::optional<KeyHeader> parseKeyHeader(std::string_view line) {
    const std::string_view header = trimRight(line);
    // At least three characters leave a non-empty path between the brackets, so path.front() below
    // has a character to read.
    if (header.size() < 3 || header.back() != ']') return std::nullopt;
    const std::string_view path = header.substr(1, header.size() - 2);
    std::vector<std::string_view> parts;
    // "[-key]" deletes a key on import; a store has nothing to delete.
    if (path.front() == '-' || !splitKey(path, parts)) return std::nullopt;
    // A block under any other hive is still kept, but it is marked as not local machine, and every
    // lookup and edit skips it. "[HKEY_LOCAL_MACHINE]" alone gives an empty keyPath.
    KeyHeader key{std::string(parts[0]), equalIgnoringCase(parts[0], kLocalMachine), {}};
    if (parts.size() > 1) key.keyPath = std::string(path.substr(parts[0].size() + 1));
    return key;
}

// One to eight hex digits, as a dword's value and a hex(N) type are written.
bool parseHexNumber(std::string_view digits, std::uint32_t& number) {
    // More than eight digits could overflow 32 bits, so they fail; "ffffffff" is the largest
    // number accepted.
    if (digits.empty() || digits.size() > 8) return false;
    number = 0;
    for (const char c : digits) {
        if (hexDigit(c) < 0) return false;
        number = number * 16 + static_cast<std::uint32_t>(hexDigit(c));
    }
    return true;
}

// "text" and nothing after it but blanks.
bool parseStringData(std::string_view rest, RegValue& value) {
    value.type = kRegString;
    return parseQuoted(rest, value.text) && trimLeft(rest).empty();
}

// dword:1e — stored as four bytes, little-endian.
bool parseDwordData(std::string_view rest, RegValue& value) {
    std::uint32_t number = 0;
    // substr(6) skips "dword:", whose case the caller has already matched. Blanks before the
    // digits are not trimmed, so "dword: 1" fails.
    if (!parseHexNumber(trimRight(rest.substr(6)), number)) return false;
    value.type = kRegDword;
    for (int shift = 0; shift < 32; shift += 8) {
        // Example: 0x1e becomes the bytes 1e 00 00 00.
        value.data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return true;
}

// hex: (binary) or hex(N): then bytes; a string type also gets its text. line
// moves to the last line the bytes use.
bool parseHexData(const std::vector<std::string>& lines, std::size_t& line, std::string_view rest,
                  RegValue& value) {
    if (startsWithIgnoringCase(rest, "hex:")) {
        value.type = kRegBinary;
        rest.remove_prefix(4);
    } else {
        // The caller matched "hex(" ignoring case, so four characters are dropped without a check.
        rest.remove_prefix(4);  // "hex("
        const std::size_t close = rest.find("):");
        // The digits between the parentheses are written straight into value.type.
        if (close == std::string_view::npos || !parseHexNumber(rest.substr(0, close), value.type)) {
            return false;
        }
        rest.remove_prefix(close + 2);
    }
    if (!parseHexBytes(lines, line, rest, value.data)) return false;
    // Only the two string types get their text decoded; values of any other type keep just their
    // bytes.
    if (value.type == kRegString || value.type == kRegExpandString) {
        value.text = stringFromUtf16Bytes(value.data);
    }
    return true;
}

// "name"=data or @=data (the default value), in any of the four syntaxes.
std::optional<RegValue> parseValue(const std::vector<std::string>& lines, std::size_t& line) {
    // readEntries passes only lines that are not blank after trimming, so rest.front() has a
    // character to read.
    std::string_view rest = trimLeft(lines[line]);
    RegValue value;
    // An @ leaves value.name empty, and that empty name is how the default value is told apart;
    // setString writes "@" back for an empty name.
    if (rest.front() == '@') {
        rest.remove_prefix(1);
    } else if (rest.front() != '"' || !parseQuoted(rest, value.name)) {
        return std::nullopt;
    }
    rest = trimLeft(rest);
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    rest = trimLeft(rest.substr(1));

    bool ok = false;
    if (rest.starts_with('"')) {
        ok = parseStringData(rest, value);
    } else if (startsWithIgnoringCase(rest, "dword:")) {
        ok = parseDwordData(rest, value);
    } else if (startsWithIgnoringCase(rest, "hex:") || startsWithIgnoringCase(rest, "hex(")) {
        ok = parseHexData(lines, line, rest, value);
    }
    // Any other data form leaves ok false, and readEntries reports the line as damaged.
    return ok ? std::optional<RegValue>(std::move(value)) : std::nullopt;
}

// A text as hex(1) stores it: UTF-16LE with its closing NUL.
std::vector<std::uint8_t> utf16Bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : gbk::utf8ToUtf16(text)) {
        // Example: "A" gives 41 00, and the closing 00 00 follows.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::vector<std::string> hexValueLines(std::string_view namePart,
                                       const std::vector<std::uint8_t>& bytes) {
    // Writes name=hex(1): and then the bytes as lowercase pairs, 24 to a line. Every line but the
    // last ends in ",\" and the next line starts with two blanks, the form parseHexBytes reads
    // back. Example: 30 bytes give a line of 24 bytes and a line of 6.
    constexpr char kDigits[] = "0123456789abcdef";
    std::vector<std::string> lines;
    std::string line = std::string(namePart) + "=hex(1):";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        line += kDigits[bytes[i] >> 4];
        line += kDigits[bytes[i] & 0xF];
        // The last byte gets no comma, so exactly 24 bytes end on the first line with no
        // continuation.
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
    doc.readLines(text);
    const bool blank = std::all_of(doc.lines_.begin(), doc.lines_.end(),
                                   [](const std::string& l) { return trimLeft(l).empty(); });
    // A text of only blank lines, or an empty text, gives an empty document, and serialize writes
    // that as the header alone.
    if (blank) {
        doc.lines_.clear();
        return doc;
    }
    if (const std::size_t bad = doc.readEntries(); bad != 0) {
        // damagedLine_ holds the 1-based line where reading stopped. lines_ is kept, so serialize
        // still returns the text, while clearing blocks and values means no lookup finds anything.
        doc.damagedLine_ = bad;
        doc.blocks_.clear();
        doc.values_.clear();
    }
    return doc;
}

// Lines end with LF or CR LF; the first line end found is the one written back.
void RegDocument::readLines(std::string_view text) {
    if (text.starts_with(kBom)) {
        bom_ = true;
        text.remove_prefix(kBom.size());
    }
    bool sawEol = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        const bool crlf = line.ends_with('\r');
        if (crlf) line.remove_suffix(1);
        // Only the first line that ends in a newline sets eol_; a text with no newline keeps the
        // default. Example: "a\r\nb\n" sets CR LF, and serialize writes both lines with it. A
        // final newline adds no empty line, because the loop stops when nothing is left.
        if (newline != std::string_view::npos && !sawEol) {
            eol_ = crlf ? "\r\n" : "\n";
            sawEol = true;
        }
        lines_.emplace_back(line);
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
}

// The header line, then key headers, each followed by its values; blank lines
// and comments anywhere. Returns the 1-based line where reading stopped, or 0.
std::size_t RegDocument::readEntries() {
    // lines_ is not empty here, because parse returns early on a blank text. Leading blanks are
    // not trimmed, so an indented header is damage.
    if (trimRight(lines_[0]) != kHeader) return 1;
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        const std::string_view line = trimLeft(lines_[i]);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::optional<KeyHeader> key = parseKeyHeader(line);
            if (!key) return i + 1;
            blocks_.push_back(
                Block{std::move(key->root), key->localMachine, std::move(key->keyPath), i, i});
            continue;
        }
        // A value line before any key header is damage.
        if (blocks_.empty()) return i + 1;
        // parseValue can advance i over continuation lines, so the first line is saved before the
        // call and the loop resumes after the value's last line.
        const std::size_t firstLine = i;
        std::optional<RegValue> value = parseValue(lines_, i);
        // On failure i may already be on a later continuation line, so the number reported is the
        // line where parsing stopped.
        if (!value) return i + 1;
        value->block = blocks_.size() - 1;
        value->firstLine = firstLine;
        value->lastLine = i;
        // A block's lastLine is the last line of its last value, or its own header when it has no
        // values; comments and blank lines after it do not extend it.
        blocks_.back().lastLine = i;
        values_.push_back(std::move(*value));
    }
    return 0;
}

bool RegDocument::keyExists(std::string_view keyPath) const {
    // A key exists when a local-machine block is that key or lies below it. "Software" exists when
    // "Software\X" has a block, but "Soft" does not, because the next character must be a
    // backslash. An empty keyPath matches any local-machine block.
    return std::any_of(blocks_.begin(), blocks_.end(), [keyPath](const Block& b) {
        if (!b.localMachine) return false;
        if (keyPath.empty() || equalIgnoringCase(b.keyPath, keyPath)) return true;
        return b.keyPath.size() > keyPath.size() && startsWithIgnoringCase(b.keyPath, keyPath) &&
               b.keyPath[keyPath.size()] == '\\';
    });
}

const RegValue* RegDocument::findValue(std::string_view keyPath, std::string_view name) const {
    // The search runs from the end, so when a value appears more than once, the last in the file
    // wins; paths and names compare ignoring ASCII case.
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
    // The pairs point into blocks_ and values_, so an edit that inserts into those vectors can
    // invalidate them.
    std::vector<std::pair<std::string_view, const RegValue*>> out;
    for (const RegValue& value : values_) {
        const Block& block = blocks_[value.block];
        if (block.localMachine) out.emplace_back(block.keyPath, &value);
    }
    return out;
}

// Edits change the lines and update the parsed keys and values in place, so
// that a write parses the file once, however large it is. The document stays
// exactly what parsing its serialized text would give.
bool RegDocument::setString(std::string_view keyPath, std::string_view name,
                            std::string_view text) {
    // The edit fails on a damaged document, on a key path that is empty or has an empty component
    // or a line break, and on a name with a line break. Only the part of the text before its first
    // NUL is kept.
    if (damaged() || !isWritableKeyPath(keyPath) || holdsLineBreakOrNul(name)) return false;
    text = text.substr(0, text.find('\0'));

    const RegValue* existing = findValue(keyPath, name);
    RegValue value;
    // An existing value keeps the spelling of its name from the file.
    value.name = existing ? existing->name : std::string(name);
    value.type = kRegString;
    const std::string namePart = value.name.empty() ? std::string("@") : quoted(value.name);
    std::vector<std::string> valueLines;
    // A quoted string cannot span lines, so text with CR or LF is written as hex(1). value.text is
    // decoded back from those bytes so it equals what a later parse would give.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        value.data = utf16Bytes(text);
        value.text = stringFromUtf16Bytes(value.data);
        valueLines = hexValueLines(namePart, value.data);
    } else {
        value.text = std::string(text);
        valueLines.push_back(namePart + "=" + quoted(text));
    }
    const std::size_t count = valueLines.size();

    if (existing) {
        // existing points into values_, so subtracting data() gives its index, from which a
        // writable reference is taken.
        RegValue& old = values_[static_cast<std::size_t>(existing - values_.data())];
        const std::size_t first = old.firstLine;
        const std::size_t last = old.lastLine;
        const auto from = lines_.begin() + static_cast<std::ptrdiff_t>(first);
        lines_.insert(lines_.erase(from, from + static_cast<std::ptrdiff_t>(last - first + 1)),
                      valueLines.begin(), valueLines.end());
        shiftLines(last, static_cast<std::ptrdiff_t>(count) -
                             static_cast<std::ptrdiff_t>(last - first + 1));
        value.block = old.block;
        value.firstLine = first;
        value.lastLine = first + count - 1;
        old = std::move(value);
        return true;
    }
    // The value joins the last block of that key, where findValue, searching from the end, finds
    // it first.
    const auto block = std::find_if(blocks_.rbegin(), blocks_.rend(), [keyPath](const Block& b) {
        return b.localMachine && equalIgnoringCase(b.keyPath, keyPath);
    });
    if (block == blocks_.rend()) {
        insertKeyBlock(keyPath, std::move(valueLines), std::move(value));
        return true;
    }
    // The new lines go right after the block's last value, or after its header, and before any
    // comments or blank lines that follow.
    const std::size_t at = block->lastLine + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), valueLines.begin(),
                  valueLines.end());
    shiftLines(at, static_cast<std::ptrdiff_t>(count));
    block->lastLine = at + count - 1;
    // Converts the reverse iterator to an index: with 5 blocks, rbegin gives 5 − 0 − 1 = 4.
    value.block = static_cast<std::size_t>(blocks_.rend() - block) - 1;
    value.firstLine = at;
    value.lastLine = at + count - 1;
    insertValue(std::move(value));
    return true;
}

bool RegDocument::addKey(std::string_view keyPath) {
    if (damaged() || !isWritableKeyPath(keyPath)) return false;
    // A block is added only when neither the key nor any key below it has one; the result is true
    // either way.
    if (!keyExists(keyPath)) insertKeyBlock(keyPath, {}, std::nullopt);
    return true;
}

void RegDocument::shiftLines(std::size_t from, std::ptrdiff_t delta) {
    // Every recorded line at or after from moves by delta, which can be negative; earlier lines
    // stay where they are.
    const auto shift = [from, delta](std::size_t& line) {
        if (line >= from)
            line = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(line) + delta);
    };
    for (Block& block : blocks_) {
        shift(block.headerLine);
        shift(block.lastLine);
    }
    for (RegValue& value : values_) {
        shift(value.firstLine);
        shift(value.lastLine);
    }
}

// Values are kept in file order.
void RegDocument::insertValue(RegValue value) {
    const auto at = std::find_if(values_.begin(), values_.end(), [&value](const RegValue& v) {
        return v.firstLine > value.firstLine;
    });
    values_.insert(at, std::move(value));
}

// A new key goes after the last block that shares most of its path, so that a
// new section lands beside its siblings; its leading components take the case
// they already have in the file.
RegDocument::NewKey RegDocument::placeNewKey(std::string_view keyPath) const {
    // The >= lets a later block with an equal share win. Example: with blocks Software\A and
    // Software\B\C, the path software\b\D shares 2 components with the second block, goes after it
    // and is spelled Software\B\D.
    std::vector<std::string_view> wanted;
    std::vector<std::string_view> have;
    splitKey(keyPath, wanted);
    std::size_t bestCommon = 0;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& block = blocks_[i];
        if (!block.localMachine || !splitKey(block.keyPath, have)) continue;
        std::size_t common = 0;
        while (common < have.size() && common < wanted.size() &&
               equalIgnoringCase(have[common], wanted[common])) {
            ++common;
        }
        if (common >= bestCommon) {
            bestCommon = common;
            best = i;
        }
    }
    NewKey key;
    // The root's spelling also comes from the chosen block; with no local-machine block, the key
    // gets kLocalMachine and goes at the end of the file.
    key.root = best ? blocks_[*best].root : std::string(kLocalMachine);
    if (best) splitKey(blocks_[*best].keyPath, have);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i > 0) key.keyPath += '\\';
        key.keyPath += i < bestCommon ? have[i] : wanted[i];
    }
    key.line = best ? blocks_[*best].lastLine + 1 : lines_.size();
    key.blockIndex = best ? *best + 1 : blocks_.size();
    return key;
}

// A blank line, the key's header, then its value (when there is one).
void RegDocument::insertKeyBlock(std::string_view keyPath, std::vector<std::string> valueLines,
                                 std::optional<RegValue> value) {
    const std::size_t count = valueLines.size();
    // An empty document gets its header first, so that the new block follows it.
    if (lines_.empty()) lines_.emplace_back(kHeader);
    NewKey key = placeNewKey(keyPath);
    std::vector<std::string> block;
    // This empty string is the blank line before the header.
    block.emplace_back();
    block.push_back("[" + key.root + "\\" + key.keyPath + "]");
    for (auto& line : valueLines) block.push_back(std::move(line));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(key.line), block.begin(),
                  block.end());
    shiftLines(key.line, static_cast<std::ptrdiff_t>(block.size()));

    // header is the header's index, one past the blank line.
    const std::size_t header = key.line + 1;
    for (RegValue& v : values_) {
        // Blocks from blockIndex on move up by one, so the block indexes of values are raised to
        // match before the insert.
        if (v.block >= key.blockIndex) ++v.block;
    }
    blocks_.insert(
        blocks_.begin() + static_cast<std::ptrdiff_t>(key.blockIndex),
        Block{std::move(key.root), true, std::move(key.keyPath), header, header + count});
    if (value) {
        value->block = key.blockIndex;
        value->firstLine = header + 1;
        value->lastLine = header + count;
        insertValue(std::move(*value));
    }
}

std::string RegDocument::serialize() const {
    std::string out;
    if (bom_) out += kBom;
    // An empty document is written as the header alone, with the byte-order mark when bom_ is set.
    if (lines_.empty()) return out + std::string(kHeader) + eol_;
    for (const std::string& line : lines_) {
        out += line;
        out += eol_;
    }
    return out;
}

}  // namespace kelmora::platform
