#include "platform/dib_image.h"

#include <gtest/gtest.h>

#include <QString>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/resource_module.h"

namespace kelmora::platform {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = KELMORA_TEST_DATA_DIR "/platform";

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        d[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put16(std::vector<std::uint8_t>& d, std::size_t at, std::uint16_t v) {
    d[at] = static_cast<std::uint8_t>(v);
    d[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Qt's own BMP reader is the independent judge of every pixel.
TEST(DibImage, MatchesQtsReaderAtEveryBitDepth) {
    struct Case {
        const char* file;
        int width, height;
    };
    const Case cases[] = {
        {"pic1.bmp", 5, 3},  {"pic4.bmp", 3, 2},     {"pic8.bmp", 4, 2},
        {"pic24.bmp", 3, 2}, {"pic32top.bmp", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = kDataDir / c.file;
        const QImage ours = loadBitmapFile(path);
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.size(), QSize(c.width, c.height));
        const QImage qt =
            QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(qt.isNull());
        EXPECT_EQ(ours, qt);

        const auto bytes = readBytes(path);
        EXPECT_EQ(dibToImage(std::span(bytes).subspan(14)), ours) << "the same DIB in memory";
    }
}

TEST(DibImage, BitmapResourceOfAModule) {
    const auto module = ResourceModule::load(KELMORA_FIXTURE_RES);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(dibToImage(module->LoadBitmap("pic24")), loadBitmapFile(kDataDir / "pic24.bmp"));
    EXPECT_EQ(dibToImage(module->LoadBitmap("#12")), loadBitmapFile(kDataDir / "pic1.bmp"));
}

TEST(DibImage, GarbageGivesNullImage) {
    const auto file = readBytes(kDataDir / "pic24.bmp");
    const std::vector<std::uint8_t> good(file.begin() + 14, file.end());
    ASSERT_FALSE(dibToImage(good).isNull());
    struct Case {
        const char* why;
        void (*damage)(std::vector<std::uint8_t>&);
    };
    const Case cases[] = {
        {"pixels cut short", [](auto& d) { d.pop_back(); }},
        {"16 bits per pixel", [](auto& d) { put16(d, 14, 16); }},
        {"RLE compression", [](auto& d) { put32(d, 16, 1); }},
        {"zero width", [](auto& d) { put32(d, 4, 0); }},
        {"negative width", [](auto& d) { put32(d, 4, 0xFFFFFFFD); }},
        {"zero height", [](auto& d) { put32(d, 8, 0); }},
        {"most negative height", [](auto& d) { put32(d, 8, 0x80000000); }},
        {"a billion pixels", [](auto& d) { put32(d, 4, 40000), put32(d, 8, 40000); }},
        {"header size zero", [](auto& d) { put32(d, 0, 0); }},
        {"header longer than the data", [](auto& d) { put32(d, 0, 4000); }},
        {"palette larger than the data", [](auto& d) { put32(d, 32, 0x40000000); }},
        {"bit fields with other masks", [](auto& d) { put16(d, 14, 32), put32(d, 16, 3); }},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        EXPECT_TRUE(dibToImage(bytes).isNull()) << c.why;
    }
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_TRUE(dibToImage(std::span(good).first(n)).isNull()) << "prefix " << n;
    }
}

TEST(DibImage, BadBitmapFiles) {
    const fs::path dir = fs::temp_directory_path() / "kelmora-dib-test";
    fs::create_directories(dir);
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
    put32(farPixels, 10, 0xFFFFFFF0);
    EXPECT_TRUE(loadBitmapFile(dir / "missing.bmp").isNull());
    EXPECT_TRUE(loadBitmapFile(dir).isNull()) << "a folder";
    EXPECT_TRUE(loadBitmapFile(write("notbm.bmp", notBm)).isNull());
    EXPECT_TRUE(loadBitmapFile(write("far.bmp", farPixels)).isNull());
    EXPECT_TRUE(loadBitmapFile(write("short.bmp", {good.begin(), good.begin() + 20})).isNull());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kelmora::platform
