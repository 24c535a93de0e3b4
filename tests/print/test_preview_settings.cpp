/*
 * Checks readPreviewSettings against store files written as registry export text under the
 * program's key, in a fresh temporary folder per case. Each case writes one set of values and
 * compares the back picture name and the two border strip names.
 */
#include "print/preview_settings.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/settings_store.h"
#include "tests/platform/temp_folder.h"

namespace kelmora::print {
namespace {

using TempDir = kelmora::testing::ScopedTempFolder;

// A store file holding the key, with the section written as `section`.
std::filesystem::path writeStore(const TempDir& dir, const std::string& values,
                                 const std::string& section = "PreView") {
    // Writes the key header, then the section as a subkey, then the values verbatim; empty values
    // leave the section present but holding nothing.
    const std::filesystem::path file = dir.path() / "registry.reg";
    std::ofstream out(file);
    out << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\n\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\"
        << section << "]\n"
        << values;
    return file;
}

TEST(PreviewSettings, BorderChoicesAndTheirStrips) {
    struct Case {
        std::string values;
        std::string section;
        std::string back, h, v;
        const char* why;
    };
    // Border n selects ln(n+1)1 and ln(n+1)2 for n from 0 to 5. A value outside that range or not
    // a number falls back to ln11 and ln12. BackGnd, when present, replaces pageback.
    const Case cases[] = {
        {"", "PreView", "pageback", "ln11", "ln12", "nothing stored: the defaults"},
        {"\"Border\"=\"5\"\n", "PreView", "pageback", "ln61", "ln62", "the last choice"},
        {"\"Border\"=\"2\"\n\"BackGnd\"=\"paper2\"\n", "Preview", "paper2", "ln31", "ln32",
         "one section whatever the case of its name"},
        {"\"Border\"=\"6\"\n", "PreView", "pageback", "ln11", "ln12", "beyond the six choices"},
        {"\"Border\"=\"-1\"\n", "PreView", "pageback", "ln11", "ln12", "negative"},
        {"\"Border\"=\"zwei\"\n", "PreView", "pageback", "ln11", "ln12", "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder per case, so no store file carries over from the previous case.
        TempDir dir;
        const platform::RegIniFile store(writeStore(dir, c.values, c.section),
                                         "SOFTWARE\\Vorn\\Vorn2.0");
        const PreviewSettings s = readPreviewSettings(store);
        EXPECT_EQ(s.backName, c.back);
        EXPECT_EQ(s.borderHName(), c.h);
        EXPECT_EQ(s.borderVName(), c.v);
    }
}

TEST(PreviewSettings, MissingKeyGivesDefaults) {
    TempDir dir;
    // The store file does not exist at all; reading it still yields the defaults, border 0.
    const platform::RegIniFile store(dir.path() / "none.reg", "SOFTWARE\\Vorn\\Vorn2.0");
    const PreviewSettings s = readPreviewSettings(store);
    EXPECT_EQ(s.backName, "pageback");
    EXPECT_EQ(s.border, 0);
}

}  // namespace
}  // namespace kelmora::print
