#include "platform/font_substitutions.h"

#include <QFont>
#include <QTextCharFormat>
#include <array>
#include <mutex>

namespace kelmora::platform {
namespace {

struct Substitution {
    const char* designFace;
    std::array<const char*, 3> faces;  ///< the Latin face first, then the Chinese ones
};

// No two design faces share their Latin face: Qt keeps one font engine per
// first face, with the faces it falls back to, so a shared Latin face would
// give both design faces the Chinese face of whichever was drawn first.
// The serifs are narrow ones: Song's digits fill the design's date fields,
// and the Kai title "Kelmora" ends before the version label.
constexpr std::array kSubstitutions{
    Substitution{"宋体", {"DejaVu Serif Condensed", "AR PL SungtiL GB", "WenQuanYi Zen Hei Mono"}},
    Substitution{"楷体_GB2312", {"P052", "AR PL KaitiM GB", "WenQuanYi Zen Hei Mono"}},
    Substitution{"MS Sans Serif", {"DejaVu Sans", "WenQuanYi Zen Hei Mono", "WenQuanYi Zen Hei"}},
    // The traditional counterparts (scriptFace): Chinese faces of the same
    // style that hold every traditional form of their region, so a line never
    // falls back to another face. The Big5 faces hold Taiwan's forms; Hong
    // Kong's (説, 鋭, 着 …) are in Noto's Hong Kong Ming face and in the
    // Unicode Kai face. Each needs a Latin face of its own (see above).
    Substitution{"新細明體", {"Nimbus Roman", "AR PL Mingti2L Big5", "Noto Serif CJK TC"}},
    Substitution{"標楷體", {"C059", "AR PL KaitiM Big5", "AR PL UKai TW"}},
    Substitution{"新細明體_HKSCS", {"DejaVu Serif", "Noto Serif CJK HK", "Noto Serif CJK TC"}},
    Substitution{"標楷體_HKSCS", {"URW Bookman", "AR PL UKai HK", "Noto Serif CJK HK"}},
};

}  // namespace

QStringList substituteFaces(const QString& designFace) {
    for (const Substitution& s : kSubstitutions) {
        if (designFace == QString::fromUtf8(s.designFace)) {
            QStringList faces;
            for (const char* face : s.faces) faces << QString::fromUtf8(face);
            return faces;
        }
    }
    return {};
}

QString chineseFace(const QString& designFace) {
    const QStringList faces = substituteFaces(designFace);
    return faces.size() > 1 ? faces[1] : QString();
}

QList<QTextLayout::FormatRange> halfWidthBlanks(const QString& text, const QFont& font) {
    QList<QTextLayout::FormatRange> ranges;
    const QString face = chineseFace(font.family());
    if (face.isEmpty()) return ranges;
    QTextCharFormat blank;
    blank.setFontFamilies(QStringList{face});
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' ')) continue;
        if (!ranges.isEmpty() && ranges.back().start + ranges.back().length == i) {
            ++ranges.back().length;
        } else {
            ranges.append({static_cast<int>(i), 1, blank});
        }
    }
    return ranges;
}

void installFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitution& s : kSubstitutions) {
            const QString face = QString::fromUtf8(s.designFace);
            QFont::insertSubstitutions(face, substituteFaces(face));
        }
    });
}

}  // namespace kelmora::platform
