// The main window's two pictures: where each comes from, loading it once per
// source, tiling the background and keying the foreground's transparent
// colour. The window itself only asks for the picture at paint time.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

class QPainter;

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::app {

/// Where a picture comes from: a bitmap of the resource library by name, or
/// a bitmap file by path (UTF-8).
struct PictureSource {
    bool fromLibrary = true;
    std::string name;
    std::string file;

    friend bool operator==(const PictureSource&, const PictureSource&) = default;
    friend auto operator<=>(const PictureSource&, const PictureSource&) = default;
};

/// One load: the picture, or why there is none (a Chinese sentence).
struct LoadedPicture {
    QImage image;
    QString problem;
};

/// Reads the picture of source. Never throws: a missing library, resource or
/// file, or bytes that are not a bitmap, give a null image and a problem.
LoadedPicture loadPicture(const PictureSource& source, const platform::ResourceModule* library);

/// The decoded picture of one role (background or foreground), kept with
/// what it was read from: the library, the source and, for a file, its size
/// and time, so an edited file is read again. A source that fails is told to
/// report once, however often it is asked for again.
class PictureCache {
  public:
    using Report = std::function<void(const PictureSource&, const QString& problem)>;
    using Prepare = std::function<QImage(const QImage&)>;

    /// prepare, if given, turns each picture read into the one kept.
    explicit PictureCache(Prepare prepare = {}) : prepare_(std::move(prepare)) {}

    /// The picture of source; a null pixmap when it cannot be loaded.
    const QPixmap& picture(const PictureSource& source, const platform::ResourceModule* library,
                           const Report& report);

    /// The picture last asked for, without looking at its source again.
    const QPixmap& current() const { return pixmap_; }

  private:
    struct Key {
        PictureSource source;
        const platform::ResourceModule* library = nullptr;
        std::int64_t fileSize = -1;
        std::int64_t fileTime = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static Key keyOf(const PictureSource& source, const platform::ResourceModule* library);

    Prepare prepare_;
    std::optional<Key> key_;
    QPixmap pixmap_;
    std::set<PictureSource> reported_;
};

/// Tiles picture over client from its top-left corner, unscaled: rows at
/// y = 0, h, 2h … while y < bottom, tiles at x = 0, w, 2w … while x < right;
/// the painter clips the last ones. Tiles outside the painter's clip are
/// skipped. A picture without width or height paints nothing.
void paintTiles(QPainter& painter, const QPixmap& picture, QRect client);

/// The picture with every pixel of its bottom-left pixel's colour made
/// transparent (the framework's bitmap transparency); null stays null.
QImage keyedByBottomLeft(const QImage& picture);

}  // namespace kelmora::app
