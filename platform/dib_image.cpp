#include "platform/dib_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <algorithm>

#include "platform/dib_file.h"

namespace kelmora::platform {
namespace {

// A picture file is read whole; none of the program's comes near this.
constexpr qint64 kMaxFileSize = 256 << 20;

// The .bmp file of a DIB as the reader sees it: the file header made for it,
// then the DIB's bytes read where they lie, never copied whole.
class DibFileDevice final : public QIODevice {
  public:
    DibFileDevice(const BmpFileHeader& header, std::span<const std::uint8_t> dib)
        : header_(header), dib_(dib) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(header_.size() + dib_.size()); }
    // Like a buffer's: never past the end.
    bool seek(qint64 at) override { return at <= size() && QIODevice::seek(at); }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        auto at = static_cast<std::size_t>(pos());
        const auto wanted = static_cast<std::size_t>(std::max<qint64>(maxSize, 0));
        std::size_t done = 0;
        for (const std::span<const std::uint8_t> part :
             {std::span<const std::uint8_t>(header_), dib_}) {
            if (at >= part.size()) {
                at -= part.size();
                continue;
            }
            const std::size_t n = std::min(part.size() - at, wanted - done);
            std::copy_n(part.data() + at, n, data + done);
            done += n;
            at = 0;
        }
        return static_cast<qint64>(done);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    BmpFileHeader header_;
    std::span<const std::uint8_t> dib_;
};

// Only Qt's BMP reader reads, whatever the bytes look like. Every picture comes
// out in one format, whatever its bit depth, so that callers can combine them
// (the border strips are ANDed onto the paper).
QImage decodeBmp(QIODevice& file) {
    QImageReader reader(&file, "BMP");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage dibToImage(std::span<const std::uint8_t> dib) {
    const auto header = bmpFileHeaderOfDib(dib);
    if (!header) return {};
    DibFileDevice file(*header, dib);
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return decodeBmp(file);
}

QImage loadBitmapFile(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return {};
    const QByteArray bytes = file.readAll();
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    if (!isWholeBmpFile(data)) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeBmp(buffer);
}

}  // namespace kelmora::platform
