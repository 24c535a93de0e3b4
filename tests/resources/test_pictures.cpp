// The pictures of the built resource library: every name the windows and the
// page load is there as a 24-bit DIB of the size its reader lays out, the
// border strips are dark on white (the page ANDs them on), and the emblem's
// key colour shows only around it.
#include <gtest/gtest.h>

#include <QImage>
#include <span>
#include <string>

#include "platform/dib_image.h"
#include "platform/resource_module.h"

namespace kelmora {
namespace {

const std::string kLibrary = std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res";

struct Picture {
    std::string name;
    int width;
    int height;
};

/// Bits per pixel from the DIB's info header.
int bitCount(std::span<const std::uint8_t> dib) {
    return dib.size() >= 16 ? dib[14] | (dib[15] << 8) : 0;
}

TEST(Pictures, EveryNameIsA24BitPictureOfItsSize) {
    const auto library = platform::ResourceModule::load(kLibrary);
    ASSERT_NE(library, nullptr) << kLibrary;
    std::vector<Picture> pictures = {
        {"backbmp", 64, 64}, {"frontbmp", 420, 420}, {"pageback", 128, 128}};
    for (int n = 1; n <= 6; ++n) {
        pictures.push_back({"ln" + std::to_string(n) + "1", 720, 24});
        pictures.push_back({"ln" + std::to_string(n) + "2", 24, 1050});
    }
    for (const Picture& picture : pictures) {
        const auto dib = library->LoadBitmap(picture.name);
        EXPECT_EQ(bitCount(dib), 24) << picture.name;
        const QImage image = platform::dibToImage(dib);
        ASSERT_FALSE(image.isNull()) << picture.name;
        EXPECT_EQ(image.width(), picture.width) << picture.name;
        EXPECT_EQ(image.height(), picture.height) << picture.name;
    }
}

TEST(Pictures, BorderStripsAreDarkOnWhiteAndEmptyBeyondTheirCaps) {
    const auto library = platform::ResourceModule::load(kLibrary);
    ASSERT_NE(library, nullptr);
    for (int n = 1; n <= 6; ++n) {
        const std::string base = "ln" + std::to_string(n);
        const QImage h = platform::dibToImage(library->LoadBitmap(base + "1"));
        const QImage v = platform::dibToImage(library->LoadBitmap(base + "2"));
        // The corner square and the far end lie under the crossing strip: white.
        EXPECT_EQ(h.pixel(0, 0), qRgb(255, 255, 255)) << base;
        EXPECT_EQ(h.pixel(719, 12), qRgb(255, 255, 255)) << base;
        EXPECT_EQ(v.pixel(12, 0), qRgb(255, 255, 255)) << base;
        EXPECT_EQ(v.pixel(12, 1049), qRgb(255, 255, 255)) << base;
        // The rails are dark.
        EXPECT_LT(qGray(h.pixel(360, 2)), 120) << base;
        EXPECT_LT(qGray(v.pixel(2, 500)), 120) << base;
    }
}

TEST(Pictures, EmblemKeyColourLiesOnlyOutsideThePlate) {
    const auto library = platform::ResourceModule::load(kLibrary);
    ASSERT_NE(library, nullptr);
    const QImage front = platform::dibToImage(library->LoadBitmap("frontbmp"));
    const QRgb key = front.pixel(0, front.height() - 1);
    EXPECT_EQ(front.pixel(0, 0), key);
    EXPECT_EQ(front.pixel(front.width() - 1, 0), key);
    int inside = 0;
    for (int y = 0; y < front.height(); ++y) {
        for (int x = 0; x < front.width(); ++x) {
            const int dx = x - front.width() / 2, dy = y - front.height() / 2;
            if (dx * dx + dy * dy < 200 * 200 && front.pixel(x, y) == key) ++inside;
        }
    }
    EXPECT_EQ(inside, 0) << "no hole in the emblem";
}

}  // namespace
}  // namespace kelmora
