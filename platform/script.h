// The script texts are shown in: 简体 as the program writes them, or 繁體 as
// read in Taiwan or in Hong Kong, converted by OpenCC's plain configurations
// s2tw and s2hk (characters and regional variants; no regional phrase
// swaps, which would rewrite words like 全局 and 设置). Only what is shown,
// printed or written out is converted; the program's data stays as it is.
//
// Three kinds of text are not left to OpenCC:
// - fixed words (the chart's names: branches, stems, pillars, stars,
//   palaces, the numerals of dates) take the program's own table, checked by
//   eye once. A word of the table takes its form wherever it stands, unless
//   OpenCC knows a longer word there; a character that is a word of the
//   table on its own (a branch, a stem, a numeral) takes the table's form
//   wherever it stands, also inside a word of OpenCC's. OpenCC's character
//   table reads a lone 丑 as 醜 and its phrase table reads 于丑 as 於醜;
//   the program's texts use 丑 for the branch, so 丑 stays 丑 (a rare 丑陋
//   reads 丑陋, a form a reader of traditional characters still reads).
// - a text kept as typed (a person's name) is never converted; a line that
//   holds it is converted around it.
// - characters GBK cannot hold: see below.
//
// How converted text travels: as GBK, like every text inside the program,
// so row counting, cutting and the ticker's two-byte steps work unchanged.
// GBK holds every character of the CJK Unified Ideographs block and with it
// nearly every traditional form of both regions. What it lacks are a few
// forms of the extension blocks that OpenCC gives for rare characters (鹮 →
// 䴉, 鲃 → 䰾, 暅 → 𣈶, and a handful more; the regional variant tables of
// Taiwan and Hong Kong add none). Such a character keeps its simplified form,
// so nothing becomes "?" and nothing is lost; every converted piece keeps
// its number of characters, and a piece OpenCC would lengthen or shorten
// stays as written.
//
// OpenCC is loaded only when a traditional script is asked for, once per
// script and process; its data missing is a load failure with a message,
// never an exception.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelmora::script {

enum class Script { Hans, Tw, Hk };
inline constexpr std::array kScripts{Script::Hans, Script::Tw, Script::Hk};

/// "hans", "tw" or "hk": the name in the settings store and on the command line.
std::string_view scriptName(Script script);
/// The script of a name; nothing for an unknown one.
std::optional<Script> scriptNamed(std::string_view name);
/// A stored value: a missing or unknown one reads as 简体.
Script storedScript(std::string_view value);

/// The face a design face stands for in a script. The design's Chinese
/// faces have counterparts for traditional characters, as a program written
/// in traditional characters names them: "宋体" → "新細明體", "楷体_GB2312" →
/// "標楷體" (Taiwan), "新細明體_HKSCS" and "標楷體_HKSCS" (Hong Kong); the
/// font substitutions give them traditional faces of the same style, so no
/// line falls back to another face for the forms a simplified face lacks.
/// Every other face is the same in every script.
std::string scriptFace(std::string_view designFace, Script script);

/// The words the program converts by its own table (UTF-8), simplified form
/// to traditional form; one form serves Taiwan and Hong Kong alike.
class FixedWords {
  public:
    /// Adds a word; a later form of the same word replaces the earlier one.
    void add(std::string_view simplified, std::string_view traditional);
    /// The traditional form of exactly this word, if it is one.
    const std::string* find(std::string_view simplified) const;
    /// Characters in the longest word.
    std::size_t longest() const { return longest_; }

  private:
    std::unordered_map<std::string, std::string> words_;
    std::size_t longest_ = 0;
};

class Converter {
  public:
    struct Engine;  ///< OpenCC's dictionaries of one configuration, made by loadConverter

    /// 简体: every text as written.
    Converter() = default;
    Converter(Script script, std::shared_ptr<const Engine> engine,
              std::shared_ptr<const FixedWords> words);

    Script script() const { return script_; }

    /// text (GBK) in this script (GBK).
    std::string convert(std::string_view text) const;
    /// The same, in place: 简体 leaves the text as it is without a copy.
    void convertInPlace(std::string& text) const;
    /// text in this script, except its first occurrence of kept, which stays
    /// as typed. The lines that hold a name hold it before anything else
    /// that could hold it ("姓名：" and the name first), so the first
    /// occurrence is the name itself.
    std::string convertAround(std::string_view text, std::string_view kept) const;

  private:
    Script script_ = Script::Hans;
    std::shared_ptr<const Engine> engine_;
    std::shared_ptr<const FixedWords> words_;
};

/// A converter, or why there is none (Chinese, for the one message that
/// says so).
struct Loaded {
    std::optional<Converter> converter;
    std::string problem;
};

/// Where OpenCC's configurations are: $KELMORA_OPENCC_DIR when set, else
/// the folder the system's OpenCC installs them in.
std::filesystem::path openccDataDir();

/// The converter for script with the given fixed words. 简体 never loads
/// OpenCC and never fails; a traditional script loads its configuration from
/// dataDir once per process and fails when it cannot be read.
Loaded loadConverter(Script script, std::shared_ptr<const FixedWords> words,
                     const std::filesystem::path& dataDir = openccDataDir());

}  // namespace kelmora::script
