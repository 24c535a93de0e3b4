/*
 * Loads pictures from a resource library or a BMP file and caches the last one shown as a pixmap.
 * keyOf identifies a source together with the file's size and write time, and picture() reuses its
 * pixmap only while the key matches. preload lets a picture be read ahead; picture() takes it up
 * only if its key still matches. A failure carries a reason text, which the report callback gets
 * once per source.
 */
#include "platform/ui/pictures.h"

#include <filesystem>
#include <system_error>

#include "platform/dib_image.h"
#include "platform/resource_module.h"

namespace kelmora::platform {

LoadedPicture loadPicture(const PictureSource& source, const ResourceModule* library) {
    LoadedPicture loaded;
    if (source.fromLibrary) {
        if (library == nullptr) {
            loaded.problem = QStringLiteral("找不到资源文件");
        } else if (!library->hasBitmap(source.name)) {
            loaded.problem = QStringLiteral("资源文件中没有这幅图片");
        } else {
            loaded.image = dibToImage(library->LoadBitmap(source.name));
            if (loaded.image.isNull()) loaded.problem = QStringLiteral("资源中的图片无法读取");
        }
        return loaded;
    }
    std::error_code error;
    const std::filesystem::path path(source.file);
    // The error_code overload keeps a missing path from throwing; it just counts as not a regular
    // file.
    if (source.file.empty() || !std::filesystem::is_regular_file(path, error)) {
        loaded.problem = QStringLiteral("找不到该文件");
        return loaded;
    }
    loaded.image = loadBitmapFile(path);
    if (loaded.image.isNull()) loaded.problem = QStringLiteral("该文件不是可读取的位图（BMP）文件");
    return loaded;
}

PictureCache::Key PictureCache::keyOf(const PictureSource& source, const ResourceModule* library) {
    // The library pointer counts only for library sources; file sources ignore it.
    Key key{source, source.fromLibrary ? library : nullptr};
    if (!source.fromLibrary) {
        std::error_code error;
        const std::filesystem::path path(source.file);
        const auto size = std::filesystem::file_size(path, error);
        // When the file cannot be examined, size and time keep the Key's defaults.
        if (!error) key.fileSize = static_cast<std::int64_t>(size);
        const auto time = std::filesystem::last_write_time(path, error);
        if (!error) key.fileTime = time.time_since_epoch().count();
    }
    return key;
}

PictureCache::Preloaded PictureCache::preload(const PictureSource& source,
                                             const ResourceModule* library) {
    // The key first: a file changed while it is read is read again.
    Key key = keyOf(source, library);
    return Preloaded{std::move(key), loadPicture(source, library)};
}

const QPixmap& PictureCache::picture(const PictureSource& source, const ResourceModule* library,
                                     const Report& report) {
    Key key = keyOf(source, library);
    // The returned reference stays valid until a later call replaces pixmap_.
    if (key_ && *key_ == key) return pixmap_;
    // The key is set before loading, so a failed load of an unchanged source is not retried on the
    // next call.
    key_ = std::move(key);
    LoadedPicture loaded = preloaded_ && preloaded_->key == *key_
                               ? std::move(preloaded_->loaded)
                               : loadPicture(source, library);
    // The preload is dropped whether it was used or not, so a stale one is never kept.
    preloaded_.reset();
    // The picture is handed on, never copied: prepared in place, and the
    // pixmap takes over its pixels when their format suits the screen.
    pixmap_ = loaded.image.isNull()
                  ? QPixmap()
                  : QPixmap::fromImage(prepare_ ? prepare_(std::move(loaded.image))
                                                : std::move(loaded.image));
    // insert gives false for a source already in reported_, so each failing source is reported at
    // most once per cache; problem is still intact, since only the image was moved.
    if (pixmap_.isNull() && report && reported_.insert(source).second) {
        report(source, loaded.problem);
    }
    return pixmap_;
}

}  // namespace kelmora::platform
