#include "platform/ui/image_readers.h"

#include <QBuffer>
#include <QImageReader>
#include <QThreadPool>

namespace kelmora::platform {

void prepareImageReaders() {
    QThreadPool::globalInstance()->start([] {
        // Asking for a format that no plugin claims makes Qt load every
        // plugin to ask it; the empty buffer then reads nothing.
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader reader(&nothing, "png");
        reader.canRead();
    });
}

}  // namespace kelmora::platform
