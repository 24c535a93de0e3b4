// The export and import formats: CSV as RFC 4180 writes it, JSON arrays and
// lines, and what an import skips or refuses.
#include "people/exchange.h"

#include <gtest/gtest.h>

#include "people/csv.h"

namespace kelmora::people {
namespace {

// Builds a Person whose birth is female, not a leap month, year 1975, month 3, day 16, hour 8,
// with only the name, the note and the lunar flag varying. The created stamp is fixed, so exported
// and re-imported people can be compared whole with ==.
Person person(std::string name, std::string note, bool lunar = false) {
    Person p;
    p.birth = KeptBirth{std::move(name), false, lunar, false, 1975, 3, 16, 8};
    p.note = std::move(note);
    p.created = "2026-12-13T10:00:00";
    return p;
}

/// Names and notes a file must carry unchanged: separators, quotes, line
/// breaks, characters GBK lacks, and nothing at all.
std::vector<Person> awkwardPeople() {
    // The last entry is the only lunar one, so the lunar flag must survive too. The empty name and
    // the note of two spaces check that an import neither drops nor trims blank text.
    return {person("张三,李四", "逗号, 在中间"),
            person("\"老三\"", "引号\"里\"面"),
            person("王五", "第一行\r\n第二行\n第三行"),
            person("𠀀𪚥䶮", "emoji 😀 and ẞ"),
            person("", ""),
            person(" 前后空格 ", "  "),
            person("=SUM(A1)", "a\"\"b,,\"", true)};
}

TEST(Csv, QuotesOnlyWhatNeedsIt) {
    struct Case {
        std::string_view text;
        std::string_view written;
    };
    // Each text beside the exact bytes field() must give for it. Only a comma, a double quote, LF
    // or CR makes the field quoted, and a quote inside is doubled. Chinese text and the empty
    // string stay bare.
    const Case cases[] = {
        {"plain", "plain"},   {"", ""},
        {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\nb", "\"a\nb\""}, {"a\rb", "\"a\rb\""},
        {"张三", "张三"},
    };
    for (const Case& c : cases) EXPECT_EQ(csv::field(c.text), c.written) << c.text;
    // record() joins the fields with commas and ends the line with CRLF, so a trailing empty field
    // leaves the line ending in a bare comma before the CRLF.
    EXPECT_EQ(csv::record({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(Csv, ReadsRecordsWithTheLineTheyStartOn) {
    const std::vector<csv::Record> records =
        csv::readRecords("h1,h2\r\n\"two\r\nlines\",x\n\nlast,\"q\"\"\"\r\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].line, 1u);
    EXPECT_EQ(records[1].line, 2u);
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"two\r\nlines", "x"}));
    EXPECT_EQ(records[2].line, 5u) << "the blank line 4 counts";
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"last", "q\""}));
}

TEST(Csv, NamesBrokenQuotes) {
    const std::vector<csv::Record> records =
        csv::readRecords("\"ok\",1\n\"closed\"late,2\nbare\"quote,3\n\"never closed,4\nmore\n");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[0].error.empty());
    EXPECT_FALSE(records[1].error.empty()) << "text after the closing quote";
    EXPECT_EQ(records[2].line, 3u) << "the broken record ends with its line";
    EXPECT_FALSE(records[2].error.empty()) << "a quote inside a bare field";
    EXPECT_EQ(records[3].line, 4u);
    EXPECT_FALSE(records[3].error.empty()) << "the quote runs to the end of the text";
}

TEST(Exchange, BothFormatsRoundTripAwkwardTexts) {
    const std::vector<Person> people = awkwardPeople();
    // Each list is written and then read back with the same format. The comparison covers every
    // Person field, the created stamp included.
    for (const FileFormat format : {FileFormat::Csv, FileFormat::Json}) {
        const ImportFile read = readImport(exportText(people, format), format);
        ASSERT_FALSE(read.refusal) << *read.refusal;
        EXPECT_TRUE(read.skipped.empty());
        EXPECT_EQ(read.people, people) << (format == FileFormat::Csv ? "csv" : "json");
    }
}

TEST(Exchange, WritesTheCsvHeaderAndOneJsonObjectPerLine) {
    const std::vector<Person> one{person("张三", "")};
    const std::string csvText = exportText(one, FileFormat::Csv);
    // Keeps the text up to and including the first '\n', so the expected header also pins its CRLF
    // line end.
    EXPECT_EQ(csvText.substr(0, csvText.find('\n') + 1),
              "name,male,lunar,leap,y,m,d,hour,note,created\r\n");
    // The JSON export puts one object on each line between the brackets and writes the flags as
    // the numbers 0 and 1. None of these objects carries an id.
    EXPECT_EQ(exportText(one, FileFormat::Json),
              "[\n{\"name\":\"张三\",\"male\":0,\"lunar\":0,\"leap\":0,\"y\":1975,\"m\":3,\"d\":16,"
              "\"hour\":8,\"note\":\"\",\"created\":\"2026-12-13T10:00:00\"}\n]\n");
    // An empty list comes out as one "[]" line, not as brackets on separate lines.
    EXPECT_EQ(exportText({}, FileFormat::Json), "[]\n");
    EXPECT_EQ(personJson(one[0], true).begin().key(), "id") << "the id leads a listed object";
}

TEST(Exchange, ReportsEachSkippedEntryWhereItStands) {
    const std::string csvText =
        "\xEF\xBB\xBFname,male,lunar,leap,y,m,d,hour,note,created\r\n"
        "ok,1,0,0,1990,1,1,1,,\r\n"
        "\"two\nlines\",1,0,0,1990,2,30,1,,\r\n"  // no such day; the record starts on line 3
        "leap,1,0,1,1990,1,1,1,,\r\n"             // a leap month on a solar date
        "few,1,0\r\n"
        "time,1,0,0,1990,1,1,1,,yesterday\r\n"
        "flag,2,0,0,1990,1,1,1,,\r\n"
        "hour,1,0,0,1990,1,1,24,,\r\n"
        "ok2,0,1,0,1990,1,1,1,,2020-02-29T23:59:59\r\n";
    const ImportFile csvRead = readImport(csvText, FileFormat::Csv);
    ASSERT_FALSE(csvRead.refusal);
    ASSERT_EQ(csvRead.people.size(), 2u);
    // people[1] is "ok2", so a lunar birth and a leap-day timestamp are both accepted.
    EXPECT_EQ(csvRead.people[1].created, "2020-02-29T23:59:59");
    std::vector<std::size_t> lines;
    for (const SkippedEntry& s : csvRead.skipped) {
        EXPECT_TRUE(s.isLine);
        EXPECT_FALSE(s.reason.empty());
        lines.push_back(s.number);
    }
    EXPECT_EQ(lines, (std::vector<std::size_t>{3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(csvRead.skipped[0].where(), "第 3 行");

    // Items are numbered from 1. Item 2 is the number 7. Item 3 differs from item 1 only by
    // lacking "hour", so hour is required where the name is not. Item 4 has a numeric name. Item 5
    // is kept even with a boolean male flag and an id.
    const std::string jsonText =
        "\xEF\xBB\xBF[{\"y\":1990,\"m\":1,\"d\":1,\"hour\":1}, 7, {\"y\":1990,\"m\":1,\"d\":1},"
        " {\"name\":5,\"y\":1990,\"m\":1,\"d\":1,\"hour\":1},"
        " {\"name\":\"x\",\"male\":false,\"y\":1990,\"m\":1,\"d\":1,\"hour\":1,\"id\":3}]";
    const ImportFile jsonRead = readImport(jsonText, FileFormat::Json);
    ASSERT_FALSE(jsonRead.refusal);
    ASSERT_EQ(jsonRead.people.size(), 2u);
    EXPECT_TRUE(jsonRead.people[0].birth.isMale) << "absent flags read as the batch lines do";
    EXPECT_FALSE(jsonRead.people[1].birth.isMale);
    ASSERT_EQ(jsonRead.skipped.size(), 3u);
    EXPECT_EQ(jsonRead.skipped[0].where(), "第 2 项");
    EXPECT_EQ(jsonRead.skipped[1].number, 3u);
    EXPECT_EQ(jsonRead.skipped[2].number, 4u);
}

TEST(Exchange, ReadsJsonLinesAsListWritesThem) {
    const std::string lines =
        "{\"id\":1,\"name\":\"甲\",\"male\":1,\"lunar\":0,\"leap\":0,\"y\":2000,\"m\":8,\"d\":16,"
        "\"hour\":3,\"note\":\"\",\"created\":\"2026-12-13T10:00:00\"}\r\n"
        "\n"
        "not json\n"
        "{\"y\":2000,\"m\":8,\"d\":16,\"hour\":3}\n";
    const ImportFile read = readImport(lines, FileFormat::Json);
    ASSERT_FALSE(read.refusal);
    EXPECT_EQ(read.people.size(), 2u);
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_TRUE(read.skipped[0].isLine);
    EXPECT_EQ(read.skipped[0].number, 3u);
}

TEST(Exchange, RefusesFilesItCannotRead) {
    struct Case {
        std::string text;
        FileFormat format;
        const char* why;
    };
    // Each case must refuse the whole file and yield no people, rather than skip single entries.
    // The last case nests 100 arrays inside one another.
    const Case cases[] = {
        {"", FileFormat::Csv, "empty"},
        {"name,male\r\n张三,1\r\n", FileFormat::Csv, "no date columns"},
        {"y,m,d,hour,y\r\n", FileFormat::Csv, "a column twice"},
        {"y,m,d,hour\r\n\xFF\xFE,1,1,1\r\n", FileFormat::Csv, "not UTF-8"},
        {"", FileFormat::Json, "empty"},
        {"[{\"y\":1", FileFormat::Json, "cut off"},
        {" \r\n", FileFormat::Json, "only blanks"},
        {"\"text\"", FileFormat::Json, "not an array"},
        {std::string(100, '[') + std::string(100, ']'), FileFormat::Json, "too deep"},
    };
    for (const Case& c : cases) {
        const ImportFile read = readImport(c.text, c.format);
        EXPECT_TRUE(read.refusal) << c.why;
        EXPECT_TRUE(read.people.empty()) << c.why;
    }
}

TEST(Exchange, KnowsTheFormatByTheFileName) {
    // The format comes from the extension, matched regardless of case as ".CSV" shows. An unknown
    // extension, or a bare name like "csv" with no extension, gives no format.
    EXPECT_EQ(formatOf("a/档案.CSV"), FileFormat::Csv);
    EXPECT_EQ(formatOf("b.json"), FileFormat::Json);
    EXPECT_FALSE(formatOf("c.txt"));
    EXPECT_FALSE(formatOf("csv"));
}

TEST(KeptBirth, TimestampsAreRealLocalTimes) {
    // Only the exact form year-month-dayThh:mm:ss with a real calendar day passes. A 29 February
    // passes in a leap year and fails otherwise.
    for (const char* good : {"2026-12-13T10:00:00", "2024-02-29T23:59:59", "1900-01-01T00:00:00"})
        EXPECT_TRUE(isLocalTimestamp(good)) << good;
    // The rejected cases cover a space instead of T, a month of 13, hour 24, a trailing Z, a
    // one-digit month and the empty string.
    for (const char* bad :
         {"2026-12-13 10:00:00", "2023-02-29T10:00:00", "2026-13-01T10:00:00",
          "2026-12-13T24:00:00", "2026-12-13T10:00:00Z", "2026-1-13T10:00:00", ""})
        EXPECT_FALSE(isLocalTimestamp(bad)) << bad;
}

}  // namespace
}  // namespace kelmora::people
