// The printed page on Qt's devices without windows: any painter (a printer's,
// an SVG generator's), a PDF document and a PNG image, each written to its
// file in one atomic step. The page is the printed one: white paper, no
// background tiles.
#pragma once

#include <QByteArray>
#include <filesystem>
#include <string>

#include "print/page.h"

class QPainter;

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::print {

/// Pictures of the resource library; with no library every picture is
/// missing (the library is reported missing when the program starts).
PictureLoader resourcePictures(const platform::ResourceModule* library);

/// DrawPage at zoom 1 on an active painter whose device is W × H pixels at
/// pixelsPerInch.
PageReport paintPrintedPage(QPainter& painter, const PageContent& page, int W, int H,
                            double pixelsPerInch, const PictureLoader& pictures,
                            const zelt::CivilDate& today);

/// Resolution of a PNG of the page: 96 per inch is the on-screen paper.
inline constexpr int kDefaultPngDpi = 96;
inline constexpr int kMinPngDpi = 24;
inline constexpr int kMaxPngDpi = 600;

/// A page as the bytes of a file, and what it could not show.
struct PageBytes {
    QByteArray bytes;
    PageReport report;
};

/// One A4 page without margins; text stays text, its fonts embedded.
PageBytes pagePdf(const PageContent& page, const PictureLoader& pictures,
                  const zelt::CivilDate& today);

/// The page at dpi (kMinPngDpi … kMaxPngDpi, else kDefaultPngDpi).
PageBytes pagePng(const PageContent& page, int dpi, const PictureLoader& pictures,
                  const zelt::CivilDate& today);

/// Writes bytes to file atomically: the old file, if any, stays whole until
/// the new one replaces it, and a failed write leaves nothing behind; a device
/// or a pipe is written into (platform/atomic_file.h). Returns "" or the
/// reason (UTF-8, Chinese), naming the file and the cause.
std::string savePageFile(const std::filesystem::path& file, const QByteArray& bytes);

}  // namespace kelmora::print
