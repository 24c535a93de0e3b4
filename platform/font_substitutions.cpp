#include "platform/font_substitutions.h"

#include <QFont>
#include <QStringList>
#include <mutex>

namespace kelmora::platform {

void installFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitutions(
            QStringLiteral("宋体"),
            {QStringLiteral("AR PL SungtiL GB"), QStringLiteral("WenQuanYi Zen Hei Mono")});
        QFont::insertSubstitutions(
            QStringLiteral("楷体_GB2312"),
            {QStringLiteral("AR PL KaitiM GB"), QStringLiteral("WenQuanYi Zen Hei Mono")});
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("WenQuanYi Zen Hei")});
    });
}

}  // namespace kelmora::platform
