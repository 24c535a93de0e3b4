// A picture read ahead of the cache (on the start-up's reading thread) serves
// it once, and only for its source as it was read: a file changed since, or
// another source, is read again.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/ui/pictures.h"
#include "tests/platform/temp_folder.h"

namespace kelmora::platform {
namespace {

const std::filesystem::path kDataDir(KELMORA_TEST_DATA_DIR "/platform");

QRgb topLeft(const QPixmap& pixmap) { return pixmap.toImage().pixel(0, 0); }

TEST(PictureCache, APictureReadAheadServesOnlyItsSourceAsItWasRead) {
    testing::ScopedTempFolder folder;
    const std::filesystem::path file = folder.path() / "front.bmp";
    std::filesystem::copy_file(kDataDir / "pic24.bmp", file);
    const PictureSource source{false, {}, file.string()};
    const QRgb fromFile = loadPicture(source, nullptr).image.pixel(0, 0);
    // The read-ahead copy is marked, so the test sees which one is shown.
    const auto marked = [&] {
        PictureCache::Preloaded preloaded = PictureCache::preload(source, nullptr);
        EXPECT_FALSE(preloaded.loaded.image.isNull());
        preloaded.loaded.image.fill(qRgb(1, 2, 3));
        return preloaded;
    };

    PictureCache served;
    served.adopt(marked());
    EXPECT_EQ(topLeft(served.picture(source, nullptr, {})), qRgb(1, 2, 3));

    PictureCache otherSource;
    otherSource.adopt(marked());
    const PictureSource other{false, {}, (kDataDir / "pic8.bmp").string()};
    EXPECT_EQ(topLeft(otherSource.picture(other, nullptr, {})),
              loadPicture(other, nullptr).image.pixel(0, 0));
    EXPECT_EQ(topLeft(otherSource.picture(source, nullptr, {})), fromFile)
        << "a picture read ahead serves the next call only";

    PictureCache changed;
    changed.adopt(marked());
    std::filesystem::copy_file(kDataDir / "pic8.bmp", file,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(topLeft(changed.picture(source, nullptr, {})),
              loadPicture(source, nullptr).image.pixel(0, 0))
        << "the file changed after it was read ahead";
}

}  // namespace
}  // namespace kelmora::platform
