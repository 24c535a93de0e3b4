/*
 * Renders one PageContent on Qt's window-less devices. paintPrintedPage wraps an active painter in
 * a PainterCanvas and runs DrawPage at zoom 1. pagePdf and pagePng each set up a device, paint
 * through it, and return the encoded bytes with the PageReport. savePageFile then writes them.
 */
#include "print/output/page_output.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/painter_canvas.h"
#include "platform/resource_module.h"
#include "platform/resource_picture.h"

namespace kelmora::print {

PictureLoader resourcePictures(const platform::ResourceModule* library) {
    return [library](std::string_view name) {
        if (library == nullptr) {
            // With no library, every request throws ResourceNotFound naming the picture asked for.
            throw platform::ResourceNotFound("找不到资源文件，无法读取图片：" + std::string(name));
        }
        return platform::loadPicture(*library, name);
    };
}

PageReport paintPrintedPage(QPainter& painter, const PageContent& page, int W, int H,
                            double pixelsPerInch, const PictureLoader& pictures,
                            const zelt::CivilDate& today) {
    platform::PainterCanvas canvas(painter, pixelsPerInch);
    PageReport report = DrawPage(page, canvas, 1.0f, W, H, pictures, today);
    // flush runs while the painter is still active.
    canvas.flush();
    return report;
}

PageBytes pagePdf(const PageContent& page, const PictureLoader& pictures,
                  const zelt::CivilDate& today) {
    PageBytes result;
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(QStringLiteral("命运内容"));
        writer.setCreator(QStringLiteral("Kelmora"));
        QPainter painter(&writer);
        result.report = paintPrintedPage(painter, page, writer.width(), writer.height(),
                                         writer.resolution(), pictures, today);
    }
    buffer.close();
    return result;
}

PageBytes pagePng(const PageContent& page, int dpi, const PictureLoader& pictures,
                  const zelt::CivilDate& today) {
    if (dpi < kMinPngDpi || dpi > kMaxPngDpi) dpi = kDefaultPngDpi;
    // At 192 dpi, the image is twice the on-screen paper in width and height.
    QImage image(kPaperWidth * dpi / 96, kPaperHeight * dpi / 96, QImage::Format_RGB32);
    // For example, 96 / 0.0254 ≈ 3779.5, which rounds to 3780 dots per metre.
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    PageBytes result;
    {
        QPainter painter(&image);
        result.report =
            paintPrintedPage(painter, page, image.width(), image.height(), dpi, pictures, today);
    }
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return result;
}

std::string savePageFile(const std::filesystem::path& file, const QByteArray& bytes) {
    // Empty bytes mean no page was made, so nothing is written and any existing file stays.
    if (bytes.isEmpty()) return "无法生成页面：" + file.string();
    return platform::writeFileOrExplain(
        file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace kelmora::print
