/*
 * Both directions go through UTF-8. The GBK module's toUtf8 or fromUtf8 does the conversion, and
 * Qt's UTF-8 codec does the rest.
 */
#include "platform/gbk_qt.h"

#include "platform/gbk.h"

namespace kelmora::gbk {

QString toQString(std::string_view gbk) {
    const std::string utf8 = toUtf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return fromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace kelmora::gbk
