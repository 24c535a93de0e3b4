#include "platform/ui/fonts.h"

#include <QStringList>

namespace kelmora::platform {

QFont designFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace kelmora::platform
