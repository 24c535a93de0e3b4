/*
 * Checks the resource-module reader against a fixture file, damaged copies of it and the program's
 * own built modules. A module is made either by `load` from a path or by `fromBytes` from a byte
 * vector, and both return null instead of a module when the bytes are not a valid resource file.
 * Strings come back as GBK bytes cut to a buffer size, and bitmaps come back as spans looked up by
 * name or `#`ordinal. Version data comes back as an optional record. The tests convert the GBK
 * results to UTF-8 before comparing them.
 */
#include "platform/resource_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/gbk.h"
#include "temp_folder.h"

namespace kelmora::platform {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = KELMORA_FIXTURE_RES;
const fs::path kDataDir = KELMORA_TEST_DATA_DIR "/platform";

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ResourceModule, LoadsOnlyResourceFiles) {
    // A failed load shows up as a null pointer, not an exception, so each bad input can be checked
    // in one line.
    EXPECT_EQ(ResourceModule::load(""), nullptr) << "empty path";
    EXPECT_EQ(ResourceModule::load(kDataDir / "missing.res"), nullptr) << "missing file";
    EXPECT_EQ(ResourceModule::load(kDataDir), nullptr) << "a folder";
    EXPECT_EQ(ResourceModule::load(kDataDir / "fixture.rc"), nullptr) << "a text file";
    EXPECT_EQ(ResourceModule::load(kDataDir / "pic8.bmp"), nullptr) << "a picture";
    EXPECT_NE(ResourceModule::load(kFixture), nullptr);
}

TEST(ResourceModule, LoadString) {
    const auto module = ResourceModule::load(kFixture);
    ASSERT_NE(module, nullptr);
    struct Case {
        std::uint32_t id;
        std::size_t buffer;
        std::string expectedUtf8;
        const char* why;
    };
    // The buffer size counts the terminating NUL, so a buffer of n bytes keeps at most n − 1 bytes
    // of text. For example, 6 keeps at most 5 bytes.
    const Case cases[] = {
        {0, 1100, "欢迎使用命理推算", "string 0"},
        {1, 1100, "ab", "ASCII"},
        {17, 1100, "第二块", "second block of sixteen"},
        {2, 1100, "", "an empty slot of a block that exists"},
        {16, 1100, "", "an empty slot of the second block"},
        {5000, 1100, "", "a block the module lacks"},
        {0xFFFFFFFF, 1100, "", "the largest id"},
        {0, 6, "欢迎", "cut to five bytes: never half a character"},
        {3, 3, "A", "'A子' cut to two bytes"},
        {0, 1, "", "a buffer of one byte holds only the NUL"},
        {0, 0, "", "no buffer"},
    };
    // `LoadString` returns GBK bytes. Converting them to UTF-8 lets the expected text be written
    // as ordinary literals.
    for (const Case& c : cases) {
        EXPECT_EQ(gbk::toUtf8(module->LoadString(c.id, c.buffer)), c.expectedUtf8) << c.why;
    }

    // 600 two-byte characters: the 1,099-byte limit falls inside the 550th.
    const std::string longText = module->LoadString(40);
    // 1098 is 549 whole two-byte characters. The 550th would need bytes 1099 and 1100, and the
    // limit allows only 1099, so that character is dropped whole.
    EXPECT_EQ(longText.size(), 1098u);
    EXPECT_TRUE(gbk::isCharBoundary(longText, longText.size()));
    // With a large buffer, all 600 characters come back: 600 × 2 = 1200 bytes.
    EXPECT_EQ(module->LoadString(40, 5000).size(), 1200u);
    // The first four bytes are exactly two characters, which shows that the text starts at a
    // character boundary.
    EXPECT_EQ(gbk::toUtf8(longText.substr(0, 4)), "子丑");
}

TEST(ResourceModule, BitmapsByName) {
    const auto module = ResourceModule::load(kFixture);
    ASSERT_NE(module, nullptr);
    const auto pic8 = readBytes(kDataDir / "pic8.bmp");
    // The resource holds the file without its 14-byte file header.
    const std::vector<std::uint8_t> dib(pic8.begin() + 14, pic8.end());
    // Bitmap names match whatever their letter case, and all three spellings return the same
    // bytes.
    for (const char* name : {"Pic8", "pic8", "PIC8"}) {
        EXPECT_TRUE(module->hasBitmap(name)) << name;
        EXPECT_TRUE(std::ranges::equal(module->LoadBitmap(name), dib)) << name;
    }
    EXPECT_TRUE(module->hasBitmap("pIC24"));
    // A leading `#` selects by ordinal number. The same digits without `#` are looked up as a
    // name, and no bitmap has that name.
    EXPECT_TRUE(module->hasBitmap("#12")) << "an ordinal name";
    EXPECT_FALSE(module->hasBitmap("12")) << "a name, not the ordinal";
    EXPECT_FALSE(module->hasBitmap(""));
    EXPECT_FALSE(module->hasBitmap("#99999"));
    // A missing bitmap is reported by throwing `ResourceNotFound`, not by returning an empty span.
    // The message names the bitmap that was asked for.
    try {
        module->LoadBitmap("backbmp");
        FAIL() << "a missing bitmap must throw";
    } catch (const ResourceNotFound& e) {
        EXPECT_EQ(std::string(e.what()), "找不到位图资源：backbmp");
    }
}

// The module answers from its own copy of the file: a file cut short or
// written over while the program runs changes none of its answers (and a
// mapped file would have crashed the reader).
TEST(ResourceModule, AFileCutOrRewrittenAfterLoadingChangesNothing) {
    std::vector<std::uint8_t> bytes = readBytes(kFixture);
    // Pads the fixture with zero bytes to a multiple of four before appending, for example from
    // 1001 to 1004 bytes, so the new entry starts on a four-byte boundary.
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    // One more bitmap of 1.5 MB, so the file is as large as the program's own.
    const std::size_t bigSize = 1536 * 1024;
    const std::uint8_t header[] = {0,    0,    0,    0,    36,  0, 0, 0, 0xFF, 0xFF, 2, 0,
                                   'B',  0,    'I',  0,    'G', 0, 0, 0, 0,    0,    0, 0,
                                   0x30, 0x10, 0x04, 0x08, 0,   0, 0, 0, 0,    0,    0, 0};
    // `at` marks where the appended entry's 36-byte header begins. Its data follows at `at + 36`.
    const std::size_t at = bytes.size();
    bytes.insert(bytes.end(), std::begin(header), std::end(header));
    // Overwrites the header's first four bytes with `bigSize`, lowest byte first.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(bigSize >> (8 * i));
    // Fills the bitmap with a repeating pattern instead of zeros, so a wrong offset or stale read
    // shows up as a mismatch.
    for (std::size_t i = 0; i < bigSize; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 31 % 253));

    const kelmora::testing::ScopedTempFolder folder;
    const fs::path file = folder.path() / "module.res";
    const auto write = [&](std::span<const std::uint8_t> content) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
    };
    write(bytes);
    const auto module = ResourceModule::load(file);
    ASSERT_NE(module, nullptr);
    const std::string text = module->LoadString(0);
    // Copies the bitmap into a vector now, so the later comparison is against bytes taken before
    // the file was changed.
    const std::span<const std::uint8_t> pic8View = module->LoadBitmap("pic8");
    const std::vector<std::uint8_t> pic8(pic8View.begin(), pic8View.end());
    ASSERT_EQ(module->LoadBitmap("big").size(), bigSize);

    // Shrinks the file on disk to 100 bytes. The large bitmap must still equal the bytes that were
    // written.
    fs::resize_file(file, 100);
    EXPECT_TRUE(
        std::ranges::equal(module->LoadBitmap("big"), std::span(bytes).subspan(at + 36, bigSize)));
    // Overwrites the file with the same length of 0xEE bytes.
    write(std::vector<std::uint8_t>(bytes.size(), 0xEE));
    EXPECT_TRUE(std::ranges::equal(module->LoadBitmap("pic8"), pic8));
    EXPECT_TRUE(
        std::ranges::equal(module->LoadBitmap("big"), std::span(bytes).subspan(at + 36, bigSize)));
    EXPECT_EQ(module->LoadString(0), text);
    // String 17 is compared with a module built from the untouched fixture, since the appended
    // entry did not change it.
    EXPECT_EQ(module->LoadString(17),
              ResourceModule::fromBytes(readBytes(kFixture))->LoadString(17));
    // A fresh load of the overwritten file fails, which shows the old module's answers did not
    // come from the file as it is now.
    EXPECT_EQ(ResourceModule::load(file), nullptr) << "what the file holds now is no module";
}

TEST(ResourceModule, VersionInformation) {
    const auto module = ResourceModule::load(kFixture);
    ASSERT_NE(module, nullptr);
    const auto info = module->versionInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(gbk::toUtf8(info->productName), "测试模块");
    EXPECT_EQ(gbk::toUtf8(info->companyName), "测试");
    EXPECT_EQ(info->fileVersionText, "1.2.3.4");
    const std::uint16_t fileVersion[4] = {1, 2, 3, 4};
    const std::uint16_t productVersion[4] = {1, 2, 0, 0};
    EXPECT_TRUE(std::equal(fileVersion, fileVersion + 4, info->fileVersion));
    EXPECT_TRUE(std::equal(productVersion, productVersion + 4, info->productVersion));
}

// Every prefix of a good file and every single-byte corruption of its
// headers either fails to load or answers every question without reading
// outside the file (the sanitizer build checks the "without").
TEST(ResourceModule, TruncatedAndDamagedFiles) {
    const auto good = readBytes(kFixture);
    ASSERT_GT(good.size(), 64u);
    // Returns false for a null module. Otherwise it calls every accessor and ignores the results,
    // because only the absence of out-of-range reads matters here.
    const auto exercise = [](std::unique_ptr<ResourceModule> module) {
        if (!module) return false;
        for (std::uint32_t id : {0u, 1u, 3u, 17u, 40u}) module->LoadString(id);
        for (const char* name : {"pic8", "pic24", "#12"}) {
            // `LoadBitmap` throws for a missing name, so it is called only after `hasBitmap`
            // confirms the name.
            if (module->hasBitmap(name)) module->LoadBitmap(name);
        }
        module->versionInfo();
        return true;
    };
    std::size_t loaded = 0;
    for (std::size_t n = 0; n < good.size(); ++n) {
        // Builds a module from every prefix of the file, from 0 bytes up to one short of the
        // whole. The bool adds 1 for each prefix that loads.
        loaded += exercise(ResourceModule::fromBytes({good.begin(), good.begin() + n}));
    }
    // Only cuts between entries leave a valid file; there are few of those.
    EXPECT_LT(loaded, 12u);
    // A 31-byte prefix must never load.
    EXPECT_EQ(ResourceModule::fromBytes({good.begin(), good.begin() + 31}), nullptr);

    for (std::size_t at = 0; at < good.size(); ++at) {
        // Each byte in turn is set to three different values, giving three damaged modules per
        // byte of the file.
        for (const std::uint8_t value : {0x00, 0x7F, 0xFF}) {
            auto bytes = good;
            bytes[at] = value;
            exercise(ResourceModule::fromBytes(std::move(bytes)));
        }
    }

    // Fills 4096 bytes with `i × 7919 mod 251`. This is a deterministic, non-repeating-looking
    // pattern in which every byte is below 251.
    std::vector<std::uint8_t> garbage(4096);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    }
    EXPECT_EQ(ResourceModule::fromBytes(garbage), nullptr);
    EXPECT_EQ(ResourceModule::fromBytes({}), nullptr);
}

// The program's own two modules, as the build leaves them in the data folder.
TEST(ResourceModule, ProgramModules) {
    // These are the real modules produced by the build, not the test fixture.
    const auto library = ResourceModule::load(fs::path(KELMORA_BUILD_DATA_DIR) / "kelmora.res");
    ASSERT_NE(library, nullptr);
    const std::string status = library->LoadString(0);
    ASSERT_FALSE(status.empty());
    // The ticker steps two bytes at a time: only two-byte characters.
    EXPECT_EQ(status.size() % 2, 0u);
    for (std::size_t i = 0; i < status.size(); i += 2) {
        // Checks only even offsets, where each character's first byte sits. Every one must be 0x81
        // or higher, so it starts a two-byte character.
        EXPECT_GE(static_cast<unsigned char>(status[i]), 0x81) << "byte " << i;
    }
    // `gbk::toUtf8` turns each sequence it refuses into '?'. No '?' in the result means every pair
    // is a valid GBK character.
    EXPECT_EQ(gbk::toUtf8(status).find('?'), std::string::npos);

    const auto data = ResourceModule::load(fs::path(KELMORA_BUILD_DATA_DIR) / "kelmora-data.res");
    ASSERT_NE(data, nullptr);
    const auto info = data->versionInfo();
    ASSERT_TRUE(info.has_value());
    // The product name is compared as raw bytes with no GBK conversion, because ASCII text is the
    // same in both encodings.
    EXPECT_EQ(info->productName, "Kelmora");
    EXPECT_EQ(info->fileVersionText, "2.0");
    EXPECT_EQ(info->fileVersion[0], 2);
    EXPECT_EQ(info->fileVersion[1], 0);
}

}  // namespace
}  // namespace kelmora::platform
