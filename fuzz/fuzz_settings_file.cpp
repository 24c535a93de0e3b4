// Fuzzes the settings file parser and its editing: a file either parses as
// damaged or survives a write with every other value unchanged and the new
// value readable, and the edited document (updated in place, not parsed
// again) is exactly what its own text parses to.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/gbk.h"
#include "platform/reg_document.h"

namespace {

using kelmora::platform::equalIgnoringCase;
using kelmora::platform::RegDocument;
using kelmora::platform::RegValue;

void check(bool condition) {
    if (!condition) std::abort();
}

bool sameValue(const RegValue* a, const RegValue* b) {
    return a && b && a->name == b->name && a->type == b->type && a->text == b->text &&
           a->data == b->data;
}

// The same values in the same order, on the same lines.
void checkSameDocument(const RegDocument& edited, const RegDocument& reread) {
    const auto a = edited.localMachineValues();
    const auto b = reread.localMachineValues();
    check(a.size() == b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        check(a[i].first == b[i].first && sameValue(a[i].second, b[i].second) &&
              a[i].second->firstLine == b[i].second->firstLine &&
              a[i].second->lastLine == b[i].second->lastLine);
    }
}

// Writes value at key/name and checks what the rewritten file holds.
void writeAndCheck(const RegDocument& doc, std::string_view key, std::string_view name,
                   std::string_view value) {
    RegDocument edited = doc;
    const auto writable = [](std::string_view s) {
        return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    };
    if (!writable(key) || !writable(name)) {
        check(!edited.setString(key, name, value));
        return;
    }
    check(edited.setString(key, name, value));
    const RegDocument reread = RegDocument::parse(edited.serialize());
    check(!reread.damaged());
    checkSameDocument(edited, reread);
    // A second edit works on the document the first one left.
    check(edited.setString("SOFTWARE\\Vorn\\New", "N", "v") && edited.addKey("SOFTWARE\\Other"));
    checkSameDocument(edited, RegDocument::parse(edited.serialize()));
    check(edited.keyExists("SOFTWARE\\Other"));

    const std::string_view kept = value.substr(0, value.find('\0'));
    const bool hex = kept.find_first_of("\r\n") != std::string_view::npos;
    const std::string expected =
        hex ? kelmora::gbk::utf16ToUtf8(kelmora::gbk::utf8ToUtf16(kept)) : std::string(kept);
    const RegValue* written = reread.findValue(key, name);
    check(written && written->text == expected && written->type == 1);

    for (const auto& [path, value] : doc.localMachineValues()) {
        if (equalIgnoringCase(path, key) && equalIgnoringCase(value->name, name)) continue;
        check(sameValue(doc.findValue(path, value->name), reread.findValue(path, value->name)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last byte says how many bytes before it form the value to write.
    std::size_t valueLength = size ? data[size - 1] % 24 : 0;
    const std::size_t textLength = size ? size - 1 : 0;
    valueLength = valueLength < textLength ? valueLength : textLength;
    const std::string_view all(reinterpret_cast<const char*>(data), textLength);
    const std::string_view text = all.substr(0, textLength - valueLength);
    const std::string_view value = all.substr(textLength - valueLength);

    const RegDocument doc = RegDocument::parse(text);
    if (doc.damaged()) {
        check(doc.damagedLine() >= 1);
        RegDocument copy = doc;
        check(!copy.setString("K", "A", "x") && !copy.addKey("K"));
        return 0;
    }
    const RegDocument again = RegDocument::parse(doc.serialize());
    check(!again.damaged());
    check(again.localMachineValues().size() == doc.localMachineValues().size());

    writeAndCheck(doc, "SOFTWARE\\Vorn\\Vorn2.0\\Frame", "Back", value);
    writeAndCheck(doc, "SOFTWARE\\Vorn", "", value);
    const auto values = doc.localMachineValues();
    if (!values.empty()) {
        const auto& [path, first] = values.front();
        if (!path.empty()) writeAndCheck(doc, path, first->name, value);
    }
    return 0;
}
