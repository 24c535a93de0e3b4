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
        // The traditional counterparts (scriptFace): faces of the same style
        // that hold every traditional form of their region, so a line never
        // falls back to another face. The Big5 faces hold Taiwan's forms;
        // Hong Kong's (説, 鋭, 着 …) are in Noto's Hong Kong Ming face and in
        // the Unicode Kai face.
        QFont::insertSubstitutions(
            QStringLiteral("新細明體"),
            {QStringLiteral("AR PL Mingti2L Big5"), QStringLiteral("Noto Serif CJK TC")});
        QFont::insertSubstitutions(QStringLiteral("標楷體"), {QStringLiteral("AR PL KaitiM Big5"),
                                                              QStringLiteral("AR PL UKai TW")});
        QFont::insertSubstitutions(
            QStringLiteral("新細明體_HKSCS"),
            {QStringLiteral("Noto Serif CJK HK"), QStringLiteral("Noto Serif CJK TC")});
        QFont::insertSubstitutions(
            QStringLiteral("標楷體_HKSCS"),
            {QStringLiteral("AR PL UKai HK"), QStringLiteral("Noto Serif CJK HK")});
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("WenQuanYi Zen Hei Mono"), QStringLiteral("WenQuanYi Zen Hei")});
    });
}

}  // namespace kelmora::platform
