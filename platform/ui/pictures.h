// Pictures the windows show: where each comes from (a bitmap of the resource
// library, or a bitmap file), reading it without ever throwing, and keeping
// it once read for as long as its source stays the same. The main window's
// background and foreground and the settings dialog's previews load theirs
// here.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace kelmora::platform {

class ResourceModule;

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
LoadedPicture loadPicture(const PictureSource& source, const ResourceModule* library);

/// The decoded picture of one role (background or foreground), kept with
/// what it was read from: the library, the source and, for a file, its size
/// and time, so an edited file is read again. A source that fails is told to
/// report once, however often it is asked for again.
class PictureCache {
  public:
    using Report = std::function<void(const PictureSource&, const QString& problem)>;
    using Prepare = std::function<QImage(QImage)>;

    /// prepare, if given, turns each picture read into the one kept; the
    /// picture is handed over, so prepare may change it in place.
    explicit PictureCache(Prepare prepare = {}) : prepare_(std::move(prepare)) {}

    /// The picture of source; a null pixmap when it cannot be loaded.
    const QPixmap& picture(const PictureSource& source, const ResourceModule* library,
                           const Report& report);

    /// The picture last asked for, without looking at its source again.
    const QPixmap& current() const { return pixmap_; }

  private:
    struct Key {
        PictureSource source;
        const ResourceModule* library = nullptr;
        std::int64_t fileSize = -1;
        std::int64_t fileTime = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    static Key keyOf(const PictureSource& source, const ResourceModule* library);

  public:
    /// A picture read ahead of the cache, with what it was read from (a
    /// file's size and time taken before it was read).
    struct Preloaded {
        Key key;
        LoadedPicture loaded;
    };

    /// Reads the picture of source ahead, on any thread (the library must
    /// stay alive until the cache has taken it).
    static Preloaded preload(const PictureSource& source, const ResourceModule* library);

    /// Keeps a picture read ahead for the next picture(): it serves a call
    /// for the same source in the same state, else it is dropped and the
    /// source read again.
    void adopt(Preloaded preloaded) { preloaded_ = std::move(preloaded); }

  private:
    Prepare prepare_;
    std::optional<Key> key_;
    QPixmap pixmap_;
    std::optional<Preloaded> preloaded_;
    std::set<PictureSource> reported_;
};

}  // namespace kelmora::platform
