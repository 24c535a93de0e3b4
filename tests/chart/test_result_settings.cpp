/*
 * Tests readResultSettings, which asks a reader for each setting by name and default and builds a
 * ResultSettings from the answers. FakeStore answers from a map and records the order of the
 * questions. With it, the tests pin the nineteen names in their order and their defaults, and they
 * show that only a DispMap of 1 turns the map on and that a WordPerRow of zero or less reads as
 * 42. The last test reads the same settings through platform::RegIniFile from a written .reg file.
 */
#include "chart/result_settings.h"

#include "platform/settings_store.h"
#include "tests/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kelmora::chart {
namespace {

// A store that answers from a map and records the order of the reads.
struct FakeStore {
    // std::less<> makes the comparator transparent, so find below can take the std::string_view
    // name without building a std::string first.
    std::map<std::string, int, std::less<>> values;
    std::vector<std::string> asked;

    ResultSettings read() {
        return readResultSettings([this](std::string_view name, int def) {
            // The name is recorded before the lookup, so every question shows up in the order
            // check, answered from the map or not.
            asked.emplace_back(name);
            const auto it = values.find(name);
            // A name missing from the map returns the default that readResultSettings passed, so
            // an empty store yields every default.
            return it == values.end() ? def : it->second;
        });
    }
};

TEST(ResultSettings, DefaultsInTableOrder) {
    FakeStore store;
    const ResultSettings s = store.read();
    // The store is empty, so this is the full list of names in the order they are read; renaming
    // or reordering a setting breaks it.
    EXPECT_EQ(store.asked, (std::vector<std::string>{
                               "RowPerPage", "WordPerRow", "VornMaxRow", "VornMinRow", "LoveMaxRow",
                               "LoveMinRow", "PowerMaxRow", "PowerMinRow", "LuckMaxRow",
                               "LuckMinRow", "DispMap", "VornStart", "VornEnd", "LoveStart",
                               "LoveEnd", "PowerStart", "PowerEnd", "LuckStart", "LuckEnd"}));
    const std::vector<int> values{s.RowPerPage, s.WordPerRow, s.VornMaxRow,  s.VornMinRow,
                                  s.LoveMaxRow, s.LoveMinRow, s.PowerMaxRow, s.PowerMinRow,
                                  s.LuckMaxRow, s.LuckMinRow, s.DispMap,     s.VornStart,
                                  s.VornEnd,    s.LoveStart,  s.LoveEnd,     s.PowerStart,
                                  s.PowerEnd,   s.LuckStart,  s.LuckEnd};
    // These follow the same order as the names above: RowPerPage 30, WordPerRow 42, each MaxRow
    // 24, each MinRow 2, DispMap 0, each Start and End 1.
    EXPECT_EQ(values,
              (std::vector<int>{30, 42, 24, 2, 24, 2, 24, 2, 24, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(s.showMap());
}

TEST(ResultSettings, StoredValuesMapAndWidth) {
    struct Case {
        int dispMap;
        int wordPerRow;
        bool expectedShowMap;
        int expectedWordPerRow;
        const char* why;
    };
    // Traced through WordPerRow, 30 and 1 come back as stored while 0 and -8 come back as 42; for
    // DispMap, 2 and -1 behave like 0.
    const Case cases[] = {
        {1, 30, true, 30, "DispMap 1 shows the map; a stored width is kept"},
        {0, 1, false, 1, "DispMap 0 hides it; width 1 is usable"},
        {2, 0, false, 42, "only exactly 1 shows it; width 0 reads as 42"},
        {-1, -8, false, 42, "negative width reads as 42"},
    };
    for (const auto& c : cases) {
        FakeStore store;
        // LuckEnd, the last name read, is stored with 509 to check that a value beside the tested
        // ones passes through unchanged.
        store.values = {{"DispMap", c.dispMap}, {"WordPerRow", c.wordPerRow}, {"LuckEnd", 509}};
        const ResultSettings s = store.read();
        EXPECT_EQ(s.showMap(), c.expectedShowMap) << c.why;
        EXPECT_EQ(s.WordPerRow, c.expectedWordPerRow) << c.why;
        EXPECT_EQ(s.LuckEnd, 509) << c.why;
    }
}

// The real store: section "Result" below SOFTWARE\Vorn\Vorn2.0, names compared
// without regard to case, absent values and absent keys at their defaults.
TEST(ResultSettings, FromTheSettingsStore) {
    const kelmora::testing::ScopedTempFolder dir;
    const auto file = dir.path() / "registry.reg";
    // The lowercase "wordperrow" checks that names match regardless of case, and "abc" checks a
    // value that is not a number.
    std::ofstream(file) << "Windows Registry Editor Version 5.00\n\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\n"
                           "\"DispMap\"=\"1\"\n"
                           "\"wordperrow\"=\"0\"\n"
                           "\"VornEnd\"=\"271\"\n"
                           "\"RowPerPage\"=\"abc\"\n";

    const ResultSettings stored =
        readResultSettings(platform::RegIniFile(file, "SOFTWARE\\Vorn\\Vorn2.0"));
    EXPECT_TRUE(stored.showMap());
    EXPECT_EQ(stored.WordPerRow, 42) << "stored 0 reads as the default";
    EXPECT_EQ(stored.VornEnd, 271);
    EXPECT_EQ(stored.RowPerPage, 30) << "not a number reads as the default";
    // LuckEnd is not in the file, so it keeps its default of 1.
    EXPECT_EQ(stored.LuckEnd, 1);

    // A different root path leaves the whole section missing, so every value falls back to its
    // default.
    const ResultSettings absent =
        readResultSettings(platform::RegIniFile(file, "SOFTWARE\\Other\\Vorn2.0"));
    EXPECT_FALSE(absent.showMap());
    EXPECT_EQ(absent.VornEnd, 1);
}

}  // namespace
}  // namespace kelmora::chart
