#include "platform/dib_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include "platform/dib_file.h"

namespace kelmora::platform {
namespace {

// A picture file is read whole; none of the program's comes near this.
constexpr qint64 kMaxFileSize = 256 << 20;

// Only Qt's BMP reader reads, whatever the bytes look like. Every picture comes
// out in one format, whatever its bit depth, so that callers can combine them
// (the border strips are ANDed onto the paper).
QImage decodeBmp(std::span<const std::uint8_t> file) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                               static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage dibToImage(std::span<const std::uint8_t> dib) {
    const std::vector<std::uint8_t> file = bmpFileOfDib(dib);
    return file.empty() ? QImage() : decodeBmp(file);
}

QImage loadBitmapFile(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return {};
    const QByteArray bytes = file.readAll();
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    return isWholeBmpFile(data) ? decodeBmp(data) : QImage();
}

}  // namespace kelmora::platform
