/*
 * Converts GBK text from simplified Chinese into a traditional script, through OpenCC
 * configurations loaded once for each script and data directory. convert decodes the GBK text to
 * UTF-8 and hands it to convertToGbk. There, ASCII bytes pass through unchanged. At every other
 * character, the longer of OpenCC's dictionary word and a multi-character FixedWords entry is
 * taken, and a tie goes to the fixed word. Converted pieces run through the configuration's later
 * conversions and then appendGbk, which keeps the source wherever GBK lacks the result.
 * loadConverter is the entry point and reports a failed load as text.
 */
#include "platform/script.h"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>

#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/gbk.h"

namespace kelmora::script {

// The first conversion of a configuration looks words up (its dictionary
// decides where a word ends); the later ones map the regional variants of
// what it gives.
struct Converter::Engine {
    // Only the conversion chain of this configuration is used, split into words (the first
    // conversion's dictionary) and variants (the rest, applied in order).
    opencc::ConverterPtr converter;
    opencc::DictPtr words;
    std::vector<opencc::ConversionPtr> variants;
};

namespace {

// scriptName indexes this by the Script's numeric value, so the order here must follow the enum's.
constexpr std::array<std::string_view, 3> kNames{"hans", "tw", "hk"};

// Bytes of the UTF-8 character that starts with lead; a stray byte counts as one.
std::size_t utf8Length(unsigned char lead) {
    // ASCII and continuation bytes (0x80–0xBF) fall through to 1, so a malformed byte still moves
    // the walk forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string_view> utf8Chars(std::string_view text) {
    std::vector<std::string_view> chars;
    for (std::size_t at = 0; at < text.size();) {
        // The last character is clamped to the bytes left, so a truncated sequence at the end
        // becomes a shorter piece instead of reaching past the text.
        const std::size_t n =
            std::min(utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        chars.push_back(text.substr(at, n));
        at += n;
    }
    return chars;
}

// A converted piece on its way back to GBK. A character that is a fixed
// word of its own takes the table's form wherever it stands, also inside a
// word of OpenCC's (whose phrase table reads 于丑 as 於醜); where GBK lacks a
// form, or OpenCC would change the piece's number of characters, the source
// stays.
void appendGbk(std::string& out, const FixedWords& words, std::string_view source,
               const std::string& converted) {
    const auto sourceChars = utf8Chars(source);
    const auto convertedChars = utf8Chars(converted);
    // Without equal counts the characters cannot be paired one to one, so the whole source is
    // written back unconverted.
    if (convertedChars.size() != sourceChars.size()) {
        out += gbk::fromUtf8(source);
        return;
    }
    std::vector<std::string_view> chars = convertedChars;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The lookup is keyed by the source character, not the converted one, so the fixed table
        // is always matched against simplified input.
        if (const std::string* fixed = words.find(sourceChars[i])) chars[i] = *fixed;
    }
    std::string piece;
    for (const std::string_view c : chars) piece += c;
    // The piece is encoded whole first; only if some character has no GBK form is each one encoded
    // alone, falling back to its own source character.
    if (const auto whole = gbk::fromUtf8Exact(piece)) {
        out += *whole;
        return;
    }
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto one = gbk::fromUtf8Exact(chars[i]);
        out += one ? *one : gbk::fromUtf8(sourceChars[i]);
    }
}

// The longest multi-character fixed word at the start of text, in bytes (0
// for none).
std::size_t fixedWordAt(const FixedWords& words, std::string_view text,
                        const std::string** traditional) {
    std::size_t end = 0;
    std::size_t found = 0;
    std::size_t chars = 0;
    // The scan stops after words.longest() characters, and single characters are skipped, being
    // left to appendGbk. A later match overwrites an earlier one, so with entries of two and three
    // characters both matching, the three-character one is returned.
    while (end < text.size() && chars < words.longest()) {
        end += std::min(utf8Length(static_cast<unsigned char>(text[end])), text.size() - end);
        ++chars;
        if (chars < 2) continue;
        if (const std::string* form = words.find(text.substr(0, end))) {
            found = end;
            *traditional = form;
        }
    }
    return found;
}

std::string convertToGbk(const Converter::Engine& engine, const FixedWords& words,
                         std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // ASCII is copied byte for byte without consulting either dictionary.
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++at;
            continue;
        }
        const std::string_view rest = text.substr(at);
        // OpenCC's own word here: the longest entry of its dictionary.
        const auto entry = engine.words->MatchPrefix(rest.data(), rest.size());
        const std::size_t charBytes = std::min(utf8Length(lead), rest.size());
        // Without a dictionary entry the step is one character, which still passes through the
        // variants.
        const std::size_t wordBytes = entry.IsNull() ? charBytes : entry.Get()->KeyLength();

        const std::string* fixed = nullptr;
        const std::size_t fixedBytes = fixedWordAt(words, rest, &fixed);
        // On a tie, where both cover the same bytes, the table's form is written and OpenCC is not
        // used for that span.
        if (fixedBytes > 0 && fixedBytes >= wordBytes) {
            out += gbk::fromUtf8(*fixed);
            at += fixedBytes;
            continue;
        }
        const std::string_view word = rest.substr(0, wordBytes);
        std::string converted = entry.IsNull() ? std::string(word) : entry.Get()->GetDefault();
        // Each later conversion of the chain maps the result of the one before it, in chain order.
        for (const auto& variant : engine.variants) converted = variant->Convert(converted);
        appendGbk(out, words, word, converted);
        at += wordBytes;
    }
    return out;
}

const char* configFile(Script script) {
    // Every script other than Hk, Hans included, selects the Taiwan configuration; loadConverter
    // never asks for Hans.
    return script == Script::Hk ? "s2hk.json" : "s2tw.json";
}

// Engines stay loaded for the life of the process: a window opened later in
// the same script reuses them.
std::shared_ptr<const Converter::Engine> loadEngine(Script script,
                                                    const std::filesystem::path& dataDir,
                                                    std::string& problem) {
    static std::mutex mutex;
    static std::map<std::pair<Script, std::filesystem::path>,
                    std::shared_ptr<const Converter::Engine>>
        engines;
    // The lock is held through the whole load, so two callers asking for the same key never load
    // it twice. A failed load is not stored and is tried again on the next call.
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(script, dataDir);
    if (const auto found = engines.find(key); found != engines.end()) return found->second;

    const std::filesystem::path file = dataDir / configFile(script);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        // problem is written only on failure; a cached engine leaves it untouched.
        problem = "找不到繁体转换数据（OpenCC）：" + file.string();
        return nullptr;
    }
    try {
        auto engine = std::make_shared<Converter::Engine>();
        opencc::Config config;
        engine->converter = config.NewFromFile(file.string());
        const auto conversions = engine->converter->GetConversionChain()->GetConversions();
        // An empty chain has no first conversion to supply the dictionary, so it counts as
        // unusable.
        if (conversions.empty()) {
            problem = "繁体转换数据（OpenCC）不可用：" + file.string();
            return nullptr;
        }
        engine->words = conversions.front()->GetDict();
        engine->variants.assign(std::next(conversions.begin()), conversions.end());
        engines.emplace(key, engine);
        return engine;
    } catch (const opencc::Exception& e) {
        problem = "繁体转换数据（OpenCC）无法读取：" + std::string(e.what());
    } catch (const std::exception& e) {
        problem = "繁体转换数据（OpenCC）无法读取：" + std::string(e.what());
    }
    return nullptr;
}

}  // namespace

std::string_view scriptName(Script script) {
    return kNames[static_cast<std::size_t>(script)];
}

std::optional<Script> scriptNamed(std::string_view name) {
    for (const Script script : kScripts) {
        // Names compare ignoring ASCII case, so "HK" finds the same script as "hk".
        if (platform::equalIgnoringCase(name, scriptName(script))) return script;
    }
    return std::nullopt;
}

Script storedScript(std::string_view value) {
    // An unknown or empty stored value falls back to simplified rather than failing.
    return scriptNamed(value).value_or(Script::Hans);
}

std::string scriptFace(std::string_view designFace, Script script) {
    if (script == Script::Hans) return std::string(designFace);
    const bool hk = script == Script::Hk;
    // Only these two design faces have traditional counterparts; Hong Kong takes their HKSCS
    // forms, and every other face passes through unchanged.
    if (designFace == "宋体") return hk ? "新細明體_HKSCS" : "新細明體";
    if (designFace == "楷体_GB2312") return hk ? "標楷體_HKSCS" : "標楷體";
    return std::string(designFace);
}

void FixedWords::add(std::string_view simplified, std::string_view traditional) {
    // A repeated simplified word replaces its earlier form. longest_ counts characters, not bytes,
    // and never shrinks; it bounds fixedWordAt's scan.
    words_.insert_or_assign(std::string(simplified), std::string(traditional));
    longest_ = std::max(longest_, utf8Chars(simplified).size());
}

const std::string* FixedWords::find(std::string_view simplified) const {
    const auto found = words_.find(std::string(simplified));
    return found == words_.end() ? nullptr : &found->second;
}

Converter::Converter(Script script, std::shared_ptr<const Engine> engine,
                     std::shared_ptr<const FixedWords> words)
    : script_(script), engine_(std::move(engine)), words_(std::move(words)) {
    // Without an engine the converter acts as Hans, and an empty word table lets convert use
    // words_ without a null check.
    if (!engine_) script_ = Script::Hans;
    if (!words_) words_ = std::make_shared<const FixedWords>();
}

std::string Converter::convert(std::string_view text) const {
    if (!engine_) return std::string(text);
    // Input and output are GBK; the text is UTF-8 only while it is being converted.
    return convertToGbk(*engine_, *words_, gbk::toUtf8(text));
}

void Converter::convertInPlace(std::string& text) const {
    if (engine_) text = convert(text);
}

std::string Converter::convertAround(std::string_view text, std::string_view kept) const {
    if (!engine_ || kept.empty()) return convert(text);
    for (std::size_t at = text.find(kept); at != std::string_view::npos;
         at = text.find(kept, at + 1)) {
        // A match that starts inside a two-byte GBK character is skipped. The first match on a
        // boundary is kept verbatim and each side is converted separately, so any later occurrence
        // of kept is converted along with the rest.
        if (!gbk::isCharBoundary(text, at)) continue;
        return convert(text.substr(0, at)) + std::string(kept) +
               convert(text.substr(at + kept.size()));
    }
    return convert(text);
}

std::filesystem::path openccDataDir() {
    // A non-empty environment setting overrides the built-in directory; an empty one is ignored.
    if (const char* dir = std::getenv("KELMORA_OPENCC_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return KELMORA_OPENCC_DATA_DIR;
}

Loaded loadConverter(Script script, std::shared_ptr<const FixedWords> words,
                     const std::filesystem::path& dataDir) {
    // Hans loads no data and reports no problem.
    if (script == Script::Hans) return {Converter(), {}};
    std::string problem;
    auto engine = loadEngine(script, dataDir, problem);
    // A failed load gives no converter, only the problem text saying why.
    if (!engine) return {std::nullopt, problem};
    return {Converter(script, std::move(engine), std::move(words)), {}};
}

}  // namespace kelmora::script
