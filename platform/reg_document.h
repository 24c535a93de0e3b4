// The text of a registry export ("Windows Registry Editor Version 5.00"),
// parsed into keys and values and edited line by line, so that comments and
// keys the program does not know survive every rewrite. No file access here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelmora::platform {

/// Registry value types as the export format numbers them (hex(N)).
enum RegType : std::uint32_t {
    kRegString = 1,        // REG_SZ, "text" or hex(1):
    kRegExpandString = 2,  // REG_EXPAND_SZ, hex(2):
    kRegBinary = 3,        // hex:
    kRegDword = 4,         // dword:
};

struct RegValue {
    std::string name;                ///< as written; "" for the default value "@"
    std::uint32_t type = 0;          ///< a RegType or any other number of hex(N)
    std::string text;                ///< UTF-8, for the two string types
    std::vector<std::uint8_t> data;  ///< the stored bytes (a dword as 4 bytes, little-endian)
    std::size_t block = 0;           ///< index of the key block that holds it
    std::size_t firstLine = 0;       ///< lines it spans, 0-based, inclusive
    std::size_t lastLine = 0;
};

class RegDocument {
  public:
    /// An empty store (no keys); serializes to the header line alone.
    RegDocument() = default;

    /// Parses the file's text. Anything malformed leaves the document damaged,
    /// with the 1-based line where reading stopped; a damaged document holds
    /// no keys. An empty text is an empty store.
    static RegDocument parse(std::string_view text);

    bool damaged() const { return damagedLine_ != 0; }
    std::size_t damagedLine() const { return damagedLine_; }

    /// keyPath is below HKEY_LOCAL_MACHINE ("SOFTWARE\\Vorn"). A key exists when
    /// it or any of its subkeys is listed, as in the registry itself.
    bool keyExists(std::string_view keyPath) const;

    /// The value (name "" is the default value "@"); the last one listed wins.
    /// nullptr when missing.
    const RegValue* findValue(std::string_view keyPath, std::string_view name) const;

    /// Every value below HKEY_LOCAL_MACHINE with the path of its key, in file
    /// order (an earlier duplicate is listed too, though findValue skips it).
    std::vector<std::pair<std::string_view, const RegValue*>> localMachineValues() const;

    /// Sets a string value, adding the key when missing; an existing value
    /// keeps its name's case and its place. Texts with line breaks are stored
    /// as hex(1) so that the file keeps one value per line; a text is cut at
    /// its first NUL, as the registry cuts string values. False, with nothing
    /// changed, for a damaged document or a key or value name that the format
    /// cannot hold (empty key, empty path component, line breaks).
    bool setString(std::string_view keyPath, std::string_view name, std::string_view text);

    /// Adds the key (an empty block) when it does not exist yet. False as for
    /// setString.
    bool addKey(std::string_view keyPath);

    /// The document as file text, in the line endings it was read with.
    std::string serialize() const;

  private:
    struct Block {
        std::string root;           ///< the hive as written
        bool localMachine = false;  ///< below HKEY_LOCAL_MACHINE
        std::string keyPath;        ///< the part below HKEY_LOCAL_MACHINE\ (may be empty)
        std::size_t headerLine = 0;
        std::size_t lastLine = 0;  ///< header or last value line
    };

    /// Where a new key goes: its header's parts and its place.
    struct NewKey {
        std::string root;
        std::string keyPath;
        std::size_t line = 0;        ///< the blank line before its header
        std::size_t blockIndex = 0;  ///< its index among the blocks
    };

    void readLines(std::string_view text);
    std::size_t readEntries();
    /// Moves every line number from `from` on by delta.
    void shiftLines(std::size_t from, std::ptrdiff_t delta);
    void insertValue(RegValue value);
    NewKey placeNewKey(std::string_view keyPath) const;
    void insertKeyBlock(std::string_view keyPath, std::vector<std::string> valueLines,
                        std::optional<RegValue> value);

    std::vector<std::string> lines_;
    std::string eol_ = "\n";
    bool bom_ = false;
    std::vector<Block> blocks_;
    std::vector<RegValue> values_;
    std::size_t damagedLine_ = 0;
};

}  // namespace kelmora::platform
