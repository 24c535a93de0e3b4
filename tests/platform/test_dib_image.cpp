/*
 * Tests how device-independent bitmaps, with or without their 14-byte file header, become RGB32
 * QImages. It compares resource bytes against the files they came from and hand-built headers
 * against known pixels. It also checks that damaged or truncated data gives a null image rather
 * than a partial one. makeDib and the put helpers write little-endian header fields at fixed
 * offsets of the standard 40-byte info header.
 */
#include "platform/dib_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/resource_module.h"
#include "tests/platform/temp_folder.h"

namespace kelmora::platform {
namespace {

namespace fs = std::filesystem;

// String-literal concatenation with the build-supplied data folder macro.
const fs::path kDataDir = KELMORA_TEST_DATA_DIR "/platform";

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes least significant byte first, so put32(d, 0, 40) stores 28 00 00 00.
void put32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        d[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put16(std::vector<std::uint8_t>& d, std::size_t at, std::uint16_t v) {
    d[at] = static_cast<std::uint8_t>(v);
    d[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A plain info header for a picture of width × height, then tables and pixels.
std::vector<std::uint8_t> makeDib(int width, int height, std::uint16_t bits,
                                  std::uint32_t compression, std::uint32_t colorsUsed,
                                  const std::vector<std::uint8_t>& tablesAndPixels) {
    // The header fields not written here stay zero, including image size and resolution.
    std::vector<std::uint8_t> d(40 + tablesAndPixels.size());
    put32(d, 0, 40);
    put32(d, 4, static_cast<std::uint32_t>(width));
    put32(d, 8, static_cast<std::uint32_t>(height));
    put16(d, 12, 1);
    put16(d, 14, bits);
    put32(d, 16, compression);
    put32(d, 32, colorsUsed);
    std::copy(tablesAndPixels.begin(), tablesAndPixels.end(), d.begin() + 40);
    return d;
}

// The fixtures' own file headers were written by another tool: a bitmap
// resource (the same bytes without that header) must read as the same picture,
// so the pixel offset put back in front of it counts exactly its short colour
// tables and row padding.
TEST(DibImage, ResourceReadsLikeTheFileItCameFrom) {
    struct Case {
        const char* file;
        int width, height;
        QRgb topLeft;
    };
    const Case cases[] = {
        {"pic1.bmp", 5, 3, qRgb(20, 40, 220)}, {"pic4.bmp", 3, 2, qRgb(240, 15, 88)},
        {"pic8.bmp", 4, 2, qRgb(0, 0, 255)},   {"pic24.bmp", 3, 2, qRgb(0, 0, 255)},
        {"pic32top.bmp", 2, 2, qRgb(3, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage fromFile = loadBitmapFile(kDataDir / c.file);
        ASSERT_FALSE(fromFile.isNull());
        EXPECT_EQ(fromFile.size(), QSize(c.width, c.height));
        EXPECT_EQ(fromFile.pixel(0, 0), c.topLeft);
        EXPECT_EQ(fromFile.format(), QImage::Format_RGB32) << "one format for every depth";

        const auto bytes = readBytes(kDataDir / c.file);
        // Dropping the first 14 bytes removes the file header and leaves the form found in a
        // bitmap resource.
        EXPECT_EQ(dibToImage(std::span(bytes).subspan(14)), fromFile);
    }
}

TEST(DibImage, PixelsStartAfterMasksAndColourTable) {
    struct Case {
        const char* why;
        std::vector<std::uint8_t> dib;
    };
    // In the first case, three 4-byte masks follow the header: red 0x00FF0000, green 0x0000FF00,
    // blue 0x000000FF. Pixel 0x00302010 then gives red 0x30, green 0x20, blue 0x10. In the second
    // case, two palette entries (8 bytes) must be skipped before the 3 pixel bytes and 1 padding
    // byte. A reader that started right after the header would read 9s instead.
    const Case cases[] = {
        {"bit-field masks after a plain info header",
         makeDib(1, 1, 32, 3, 0,
                 {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0x10, 0x20, 0x30, 0})},
        {"a colour table in a true-colour picture",
         makeDib(1, 1, 24, 0, 2, {9, 9, 9, 0, 9, 9, 9, 0, 0x10, 0x20, 0x30, 0})},
    };
    for (const Case& c : cases) {
        const QImage image = dibToImage(c.dib);
        ASSERT_EQ(image.size(), QSize(1, 1)) << c.why;
        EXPECT_EQ(image.pixel(0, 0), qRgb(0x30, 0x20, 0x10)) << c.why;
    }
}

TEST(DibImage, BitmapResourceOfAModule) {
    const auto module = ResourceModule::load(KELMORA_FIXTURE_RES);
    ASSERT_NE(module, nullptr);
    // Looks up the resource both by name and by the "#12" form, each against its own fixture file.
    EXPECT_EQ(dibToImage(module->LoadBitmap("pic24")), loadBitmapFile(kDataDir / "pic24.bmp"));
    EXPECT_EQ(dibToImage(module->LoadBitmap("#12")), loadBitmapFile(kDataDir / "pic1.bmp"));
}

// A reader paints rows the bytes do not hold from whatever memory it has, so a
// picture that is not whole is not shown at all.
TEST(DibImage, GarbageGivesNullImage) {
    const auto file = readBytes(kDataDir / "pic24.bmp");
    const std::vector<std::uint8_t> good(file.begin() + 14, file.end());
    ASSERT_FALSE(dibToImage(good).isNull());
    struct Case {
        const char* why;
        void (*damage)(std::vector<std::uint8_t>&);
    };
    // Most negative height cannot be negated within an int. 40000 × 40000 is 1.6 billion pixels.
    // 0x40000000 palette entries of 4 bytes each exceed 32 bits.
    const Case cases[] = {
        {"pixels cut short", [](auto& d) { d.pop_back(); }},
        {"7 bits per pixel", [](auto& d) { put16(d, 14, 7); }},
        {"RLE compression", [](auto& d) { put32(d, 16, 1); }},
        {"zero width", [](auto& d) { put32(d, 4, 0); }},
        {"negative width", [](auto& d) { put32(d, 4, 0xFFFFFFFD); }},
        {"zero height", [](auto& d) { put32(d, 8, 0); }},
        {"most negative height", [](auto& d) { put32(d, 8, 0x80000000); }},
        {"a billion pixels", [](auto& d) { put32(d, 4, 40000), put32(d, 8, 40000); }},
        {"header size zero", [](auto& d) { put32(d, 0, 0); }},
        {"header longer than the data", [](auto& d) { put32(d, 0, 4000); }},
        {"palette larger than the data", [](auto& d) { put32(d, 32, 0x40000000); }},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        EXPECT_TRUE(dibToImage(bytes).isNull()) << c.why;
    }
    // Every strict prefix must be refused, from zero bytes up to one byte short.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_TRUE(dibToImage(std::span(good).first(n)).isNull()) << "prefix " << n;
    }
}

TEST(DibImage, BadBitmapFiles) {
    const kelmora::testing::ScopedTempFolder folder;
    const fs::path& dir = folder.path();
    const auto good = readBytes(kDataDir / "pic8.bmp");
    const auto write = [&](const char* name, std::vector<std::uint8_t> bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    };
    auto notBm = good;
    notBm[0] = 'X';
    auto farPixels = good;
    // Offset 10 of the file header holds where the pixels start. 0xFFFFFFF0 lies far beyond the
    // file, and 20 points inside the headers.
    put32(farPixels, 10, 0xFFFFFFF0);
    auto pixelsInHeader = good;
    put32(pixelsInHeader, 10, 20);
    EXPECT_TRUE(loadBitmapFile(dir / "missing.bmp").isNull());
    EXPECT_TRUE(loadBitmapFile(dir).isNull()) << "a folder";
    EXPECT_TRUE(loadBitmapFile(write("notbm.bmp", notBm)).isNull());
    EXPECT_TRUE(loadBitmapFile(write("far.bmp", farPixels)).isNull());
    EXPECT_TRUE(loadBitmapFile(write("inheader.bmp", pixelsInHeader)).isNull());
    // Twenty bytes hold the whole file header but only 6 bytes of the info header.
    EXPECT_TRUE(loadBitmapFile(write("short.bmp", {good.begin(), good.begin() + 20})).isNull());
}

}  // namespace
}  // namespace kelmora::platform
