/*
 * Imports people from CSV or JSON bytes and exports them back to either format. readImportFile
 * checks the extension and size, reads the file and hands the bytes to readImport, which strips a
 * UTF-8 byte order mark and dispatches to readCsv or readJson. Each reader either refuses the
 * whole file with a reason or fills an ImportFile with people and skipped entries, every entry
 * passing the same finish checks. exportText writes the columns of kColumns in their order.
 */
#include "people/exchange.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>

#include "people/csv.h"
#include "platform/atomic_file.h"

namespace kelmora::people {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Column order for both export formats: csvHeader joins these names, and personJson writes its
// keys in the same order because ordered_json keeps insertion order.
constexpr std::array<std::string_view, 10> kColumns{"name", "male", "lunar", "leap", "y",
                                                    "m",    "d",    "hour",  "note", "created"};
/// Deeper values than this cannot be part of a person: a file that nests
/// deeper is refused before it takes memory for them.
constexpr int kMaxDepth = 8;

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// nlohmann's writer checks every text it writes and throws on bytes that are
// not UTF-8; that answers for a whole file at once.
bool isUtf8(std::string_view text) {
    try {
        static_cast<void>(Json(std::string(text)).dump());
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

/// The checks every entry passes, whatever its format. Returns the reason it
/// is skipped, if it is.
std::optional<std::string> finish(Person& person) {
    // The checks run in order and the first failure is the reason. An empty created is allowed,
    // and the birth itself is judged last by birthProblem.
    if (person.birth.name.find('\0') != std::string::npos) return "姓名里不能有空字符";
    if (!person.created.empty() && !isLocalTimestamp(person.created))
        return "创建时间应写成 2026-12-13T10:00:00 的样子";
    return birthProblem(person.birth);
}

// ---- JSON ----

std::optional<std::string> readFlag(const Json& object, const char* key, bool& flag) {
    // A missing key leaves the flag as it was. Booleans and the integers 0 and 1 are taken, so 2,
    // 1.0 or "1" give a reason.
    const auto v = object.find(key);
    if (v == object.end()) return std::nullopt;
    if (v->is_boolean()) {
        flag = v->get<bool>();
    } else if (v->is_number_integer() &&
               (v->get<std::int64_t>() == 0 || v->get<std::int64_t>() == 1)) {
        flag = v->get<std::int64_t>() == 1;
    } else {
        return std::string("\"") + key + "\" 应为 0 或 1";
    }
    return std::nullopt;
}

std::optional<std::string> readNumber(const Json& object, const char* key, std::int32_t& number) {
    const auto v = object.find(key);
    // Unlike flags and texts, every number is required. A value outside int32, such as 3000000000,
    // or a float such as 8.0, gets the same reason as a non-number.
    if (v == object.end()) return std::string("缺少 \"") + key + "\"";
    if (v->is_number_integer()) {
        const std::int64_t n = v->get<std::int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) {
            number = static_cast<std::int32_t>(n);
            return std::nullopt;
        }
    }
    return std::string("\"") + key + "\" 应为整数";
}

std::optional<std::string> readText(const Json& object, const char* key, std::string& text) {
    const auto v = object.find(key);
    if (v == object.end()) return std::nullopt;
    if (!v->is_string()) return std::string("\"") + key + "\" 应为文字";
    text = v->get<std::string>();
    return std::nullopt;
}

std::optional<std::string> personFromJson(const Json& object, Person& person) {
    if (!object.is_object()) return "不是一个 JSON 对象";
    KeptBirth& b = person.birth;
    // All ten reads run left to right before any reason is returned, so values read before a
    // failing one are already set on person; only the first reason is kept.
    for (auto problem :
         {readText(object, "name", b.name), readFlag(object, "male", b.isMale),
          readFlag(object, "lunar", b.isLunar), readFlag(object, "leap", b.isLeap),
          readNumber(object, "y", b.year), readNumber(object, "m", b.month),
          readNumber(object, "d", b.day), readNumber(object, "hour", b.hour),
          readText(object, "note", person.note), readText(object, "created", person.created)}) {
        if (problem) return problem;
    }
    return finish(person);
}

/// A first pass of the library's own reader that only measures how deep the
/// values nest. (A parser callback could drop deep values too, but the
/// library then searches the whole enclosing array at the end of every
/// object: quadratic in the number of people.)
class NestingCheck : public nlohmann::json_sax<Json> {
  public:
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool enter() {
        // The outermost array is level 1 and each person object level 2; only a ninth level sets
        // tooDeep and stops the pass.
        tooDeep = ++depth_ > kMaxDepth;
        return !tooDeep;
    }
    bool leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

/// One JSON text; nullopt and the reason when it is not one.
std::optional<Json> parseJson(std::string_view text, std::string& error) {
    NestingCheck nesting;
    // This counting pass runs first so that a deeply nested text is refused before the full parse
    // builds values for it; only tooDeep matters, not its return value.
    Json::sax_parse(text.begin(), text.end(), &nesting);
    if (nesting.tooDeep) {
        error = "嵌套太深";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        const std::string_view what = e.what();
        // The library's message starts with a bracketed exception id. Only the text after "] " is
        // kept, or the whole message when that marker is missing.
        const std::size_t at = what.find("] ");
        error = std::string(at == std::string_view::npos ? what : what.substr(at + 2));
    }
    return std::nullopt;
}

void addEntry(ImportFile& file, Person person, const std::optional<std::string>& problem,
              bool isLine, std::size_t number) {
    // A problem sends the entry to skipped with its line or position, and the partly filled person
    // is dropped.
    if (problem)
        file.skipped.push_back(SkippedEntry{isLine, number, *problem});
    else
        file.people.push_back(std::move(person));
}

ImportFile readJsonLines(std::string_view text) {
    ImportFile file;
    std::size_t number = 0;
    while (!text.empty()) {
        // number counts every line, blank ones included, so a skipped entry names its line in the
        // file.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lines split on LF alone. A CR left at the end counts as blank here and as whitespace to
        // the JSON parser.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::string error;
        const std::optional<Json> value = parseJson(line, error);
        Person person;
        const std::optional<std::string> problem =
            value ? personFromJson(*value, person) : "JSON 有误：" + error;
        addEntry(file, std::move(person), problem, true, number);
    }
    return file;
}

ImportFile readJson(std::string_view text) {
    ImportFile file;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // A text whose first non-blank character opens an object is read as one object per line;
    // anything else must be a single array.
    if (first != std::string_view::npos && text[first] == '{') return readJsonLines(text);
    std::string error;
    const std::optional<Json> value = parseJson(text, error);
    if (!value) {
        file.refusal = "不是 JSON 文件：" + error;
        return file;
    }
    // A valid JSON text that is not an array, such as a bare number, refuses the whole file; array
    // entries are numbered from 1.
    if (!value->is_array()) {
        file.refusal = "JSON 文件应为一个数组，每人一个对象";
        return file;
    }
    std::size_t position = 0;
    for (const Json& entry : *value) {
        Person person;
        const std::optional<std::string> problem = personFromJson(entry, person);
        addEntry(file, std::move(person), problem, false, ++position);
    }
    return file;
}

// ---- CSV ----

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool csvInt(std::string_view text, std::int32_t& out) {
    text = trimmed(text);
    // from_chars takes no plus sign, so one is dropped first. The whole trimmed text must be
    // consumed, so " +12 " gives 12, while "12a", an empty cell or a value beyond int32 fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool csvFlag(std::string_view text, bool& out) {
    // Case is ignored, so TRUE and False are taken; out is written only when the text is one of
    // the four words.
    const std::string lower = asciiLower(trimmed(text));
    if (lower == "1" || lower == "true") {
        out = true;
    } else if (lower == "0" || lower == "false") {
        out = false;
    } else {
        return false;
    }
    return true;
}

std::optional<std::string> personFromCsv(const std::vector<std::string>& fields,
                                         const std::map<std::string, std::size_t>& columns,
                                         Person& person) {
    // readCsv has already checked that fields is as long as the header, so every index from the
    // map is in range; a column not in the header gives nullptr.
    const auto cell = [&](const char* name) -> const std::string* {
        const auto it = columns.find(name);
        return it == columns.end() ? nullptr : &fields[it->second];
    };
    KeptBirth& b = person.birth;
    if (const std::string* v = cell("name")) b.name = *v;
    if (const std::string* v = cell("note")) person.note = *v;
    if (const std::string* v = cell("created")) person.created = std::string(trimmed(*v));
    for (const auto& [key, flag] : {std::pair{"male", &b.isMale}, std::pair{"lunar", &b.isLunar},
                                    std::pair{"leap", &b.isLeap}}) {
        const std::string* v = cell(key);
        // An empty or absent flag cell keeps the flag as it was, while each number cell below must
        // parse.
        if (v != nullptr && !trimmed(*v).empty() && !csvFlag(*v, *flag))
            return std::string(key) + " 应为 0 或 1";
    }
    for (const auto& [key, number] : {std::pair{"y", &b.year}, std::pair{"m", &b.month},
                                      std::pair{"d", &b.day}, std::pair{"hour", &b.hour}}) {
        const std::string* v = cell(key);
        if (v == nullptr || !csvInt(*v, *number)) return std::string(key) + " 应为整数";
    }
    return finish(person);
}

ImportFile readCsv(std::string_view text) {
    ImportFile file;
    // The UTF-8 check covers the whole text first, so one bad byte anywhere refuses the file
    // rather than one record.
    if (!isUtf8(text)) {
        file.refusal = "CSV 文件应为 UTF-8 文字";
        return file;
    }
    const std::vector<csv::Record> records = csv::readRecords(text);
    const std::string expected = "CSV 文件的第一行应为 " + std::string(csvHeader());
    if (records.empty() || !records.front().error.empty()) {
        file.refusal = expected;
        return file;
    }
    std::map<std::string, std::size_t> columns;
    const std::vector<std::string>& header = records.front().fields;
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Header names are trimmed and lowercased, so " Name" and "NAME" both map to name; a
        // repeated name refuses the file.
        const std::string name = asciiLower(trimmed(header[i]));
        if (!columns.emplace(name, i).second) {
            file.refusal = "CSV 文件的第一行有两列都叫 " + name;
            return file;
        }
    }
    // Only y, m, d and hour must be present; other known columns may be absent, and unknown ones
    // are never looked up.
    for (const char* required : {"y", "m", "d", "hour"}) {
        if (!columns.contains(required)) {
            file.refusal = expected;
            return file;
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const csv::Record& rec = records[r];
        Person person;
        std::optional<std::string> problem;
        // A record's own quote error wins, then its field count, which must equal the header's
        // exactly; only then are the cells read.
        if (!rec.error.empty())
            problem = rec.error;
        else if (rec.fields.size() != header.size())
            problem = "应有 " + std::to_string(header.size()) + " 个字段，这一行有 " +
                      std::to_string(rec.fields.size()) + " 个";
        else
            problem = personFromCsv(rec.fields, columns, person);
        addEntry(file, std::move(person), problem, true, rec.line);
    }
    return file;
}

}  // namespace

std::optional<FileFormat> formatOf(const std::filesystem::path& file) {
    // The extension is compared in ASCII lowercase, so .JSON and .Csv count; any other extension,
    // or none, gives nothing.
    const std::string ext = asciiLower(file.extension().string());
    if (ext == ".json") return FileFormat::Json;
    if (ext == ".csv") return FileFormat::Csv;
    return std::nullopt;
}

Json personJson(const Person& person, bool withId) {
    Json object;
    if (withId) object["id"] = person.id;
    const KeptBirth& b = person.birth;
    object["name"] = b.name;
    object["male"] = b.isMale ? 1 : 0;
    object["lunar"] = b.isLunar ? 1 : 0;
    object["leap"] = b.isLeap ? 1 : 0;
    object["y"] = b.year;
    object["m"] = b.month;
    object["d"] = b.day;
    object["hour"] = b.hour;
    object["note"] = person.note;
    object["created"] = person.created;
    return object;
}

std::string_view csvHeader() {
    // Built once on first call and kept for the life of the program:
    // name,male,lunar,leap,y,m,d,hour,note,created.
    static const std::string header = [] {
        std::string text;
        for (const std::string_view column : kColumns) {
            if (!text.empty()) text += ',';
            text += column;
        }
        return text;
    }();
    return header;
}

std::string exportText(const std::vector<Person>& people, FileFormat format) {
    std::string text;
    if (format == FileFormat::Csv) {
        text = std::string(csvHeader()) + "\r\n";
        for (const Person& p : people) {
            const KeptBirth& b = p.birth;
            text +=
                csv::record({b.name, b.isMale ? "1" : "0", b.isLunar ? "1" : "0",
                             b.isLeap ? "1" : "0", std::to_string(b.year), std::to_string(b.month),
                             std::to_string(b.day), std::to_string(b.hour), p.note, p.created});
        }
        return text;
    }
    text = "[";
    for (std::size_t i = 0; i < people.size(); ++i) {
        // Each person is one compact line: two people give an opening bracket line, two object
        // lines joined by a comma, and a closing bracket line; no people give [].
        text += i == 0 ? "\n" : ",\n";
        // With the replace handler, bytes that are not UTF-8 come out as replacement characters
        // instead of throwing.
        text += personJson(people[i], false).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    text += people.empty() ? "]\n" : "\n]\n";
    return text;
}

std::string SkippedEntry::where() const {
    // isLine picks the word for a line of the file (CSV, JSON Lines) or an item of a JSON array,
    // as addEntry recorded it.
    return "第 " + std::to_string(number) + (isLine ? " 行" : " 项");
}

ImportFile readImport(std::string_view bytes, FileFormat format) {
    if (bytes.size() > kMaxImportBytes) {
        ImportFile file;
        file.refusal = "文件太大（超过 256 MiB）";
        return file;
    }
    // The mark is dropped before either reader sees the text, so it neither spoils the CSV header
    // nor fails the JSON parse.
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    return format == FileFormat::Csv ? readCsv(bytes) : readJson(bytes);
}

ImportFile readImportFile(const std::filesystem::path& file) {
    ImportFile result;
    const std::optional<FileFormat> format = formatOf(file);
    if (!format) {
        result.refusal = "只能导入 .json 或 .csv 文件：" + file.string();
        return result;
    }
    std::error_code error;
    // The size comes from the file system before reading, so a file over the limit is refused
    // without being loaded.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        result.refusal = "打不开文件：" + file.string();
        return result;
    }
    if (size > kMaxImportBytes) {
        result.refusal = "文件太大（超过 256 MiB）：" + file.string();
        return result;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        result.refusal = "读不了文件：" + file.string();
        return result;
    }
    // gcount is what was actually read; the string shrinks if the file got shorter after its size
    // was taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return readImport(bytes, *format);
}

std::optional<std::string> writeExportFile(const std::filesystem::path& file,
                                           const std::vector<Person>& people) {
    const std::optional<FileFormat> format = formatOf(file);
    // The format comes from the extension alone; the text is built in full first, and a failed
    // write gives a reason with the path.
    if (!format) return "只能导出为 .json 或 .csv 文件：" + file.string();
    if (!platform::writeFileAtomically(file, exportText(people, *format)))
        return "写不了文件（文件夹不能写入或磁盘已满）：" + file.string();
    return std::nullopt;
}

}  // namespace kelmora::people
