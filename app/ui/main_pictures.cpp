/*
 * Loads the two window pictures and prepares them for painting. loadPicture reads a picture from
 * the resource library or from a file, and gives a null image and a reason when it cannot.
 * PictureCache::picture loads again only when its key changes, runs the optional prepare step on
 * what it reads, and reports each failing source once. paintTiles and keyedByBottomLeft then tile
 * the background and make the foreground's key colour transparent.
 */
#include "app/ui/main_pictures.h"

#include <QPainter>
#include <filesystem>
#include <system_error>

#include "platform/dib_image.h"
#include "platform/resource_module.h"

namespace kelmora::app {

LoadedPicture loadPicture(const PictureSource& source, const platform::ResourceModule* library) {
    LoadedPicture loaded;
    if (source.fromLibrary) {
        if (library == nullptr) {
            loaded.problem = QStringLiteral("找不到资源文件");
        } else if (!library->hasBitmap(source.name)) {
            loaded.problem = QStringLiteral("资源文件中没有这幅图片");
        } else {
            loaded.image = platform::dibToImage(library->LoadBitmap(source.name));
            if (loaded.image.isNull()) loaded.problem = QStringLiteral("资源中的图片无法读取");
        }
        return loaded;
    }
    std::error_code error;
    const std::filesystem::path path(source.file);
    // The error_code form does not throw. An empty path, a missing path or a directory all give
    // the same problem.
    if (source.file.empty() || !std::filesystem::is_regular_file(path, error)) {
        loaded.problem = QStringLiteral("找不到该文件");
        return loaded;
    }
    loaded.image = platform::loadBitmapFile(path);
    if (loaded.image.isNull()) loaded.problem = QStringLiteral("该文件不是可读取的位图（BMP）文件");
    return loaded;
}

PictureCache::Key PictureCache::keyOf(const PictureSource& source,
                                      const platform::ResourceModule* library) {
    // The library pointer is part of the key only for library sources, so swapping the library
    // reloads library pictures but never file pictures.
    Key key{source, source.fromLibrary ? library : nullptr};
    if (!source.fromLibrary) {
        std::error_code error;
        const std::filesystem::path path(source.file);
        const auto size = std::filesystem::file_size(path, error);
        // If the file cannot be read, the size stays -1. A file that was 5000 bytes and is then
        // deleted changes the key, so it is loaded again and its failure is reported.
        if (!error) key.fileSize = static_cast<std::int64_t>(size);
        const auto time = std::filesystem::last_write_time(path, error);
        if (!error) key.fileTime = time.time_since_epoch().count();
    }
    return key;
}

const QPixmap& PictureCache::picture(const PictureSource& source,
                                     const platform::ResourceModule* library,
                                     const Report& report) {
    Key key = keyOf(source, library);
    // A failure is cached as well: a null pixmap under an unchanged key is returned without
    // loading again.
    if (key_ && *key_ == key) return pixmap_;
    key_ = std::move(key);
    const LoadedPicture loaded = loadPicture(source, library);
    pixmap_ = loaded.image.isNull()
                  ? QPixmap()
                  : QPixmap::fromImage(prepare_ ? prepare_(loaded.image) : loaded.image);
    // insert().second is true only the first time a source is seen, so each failing source is
    // reported once for the life of this cache.
    if (pixmap_.isNull() && report && reported_.insert(source).second) {
        report(source, loaded.problem);
    }
    return pixmap_;
}

void paintTiles(QPainter& painter, const QPixmap& picture, QRect client) {
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0) return;
    // Only the tiles the paint reaches are copied; the others would be
    // clipped away whole.
    const QRect reach = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : client;
    const int right = client.x() + client.width();
    const int bottom = client.y() + client.height();
    for (int y = 0; y < bottom; y += h) {
        // A row covers y to y+h-1. With h = 100 and a reach that starts at 250, the rows at 0 and
        // 100 are skipped and the row at 200 is drawn.
        if (y + h <= reach.top() || y > reach.bottom()) continue;
        for (int x = 0; x < right; x += w) {
            if (x + w <= reach.left() || x > reach.right()) continue;
            painter.drawPixmap(x, y, picture);
        }
    }
}

QImage keyedByBottomLeft(const QImage& picture) {
    if (picture.isNull()) return picture;
    // ARGB32 lets each scan line be read as QRgb and lets alpha be written.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    // The mask keeps only RGB, so alpha is ignored when matching. Matching pixels become 0, which
    // is fully transparent.
    const QRgb key = keyed.pixel(0, keyed.height() - 1) & 0xFFFFFFu;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
        }
    }
    return keyed;
}

}  // namespace kelmora::app
