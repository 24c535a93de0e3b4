/*
 * Sets up what every window and Qt's standard dialogs share, acting on the global QApplication.
 * installQtChineseTranslations swaps Qt's own translation catalogues for the requested script. It
 * keeps the translators it installed in a static list, so a later call removes and deletes them
 * before installing new ones. setApplicationScale sets the application font and installs a proxy
 * style that enlarges dialog margins, spacings and icons by the same factor.
 */
#include "platform/ui/application_look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>
#include <QTranslator>
#include <cmath>
#include <vector>

#include "platform/ui/fonts.h"

namespace kelmora::platform {

bool installQtChineseTranslations(script::Script script) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale locale = script == script::Script::Hans
                               ? QLocale(QLocale::Chinese, QLocale::China)
                               : QLocale(QLocale::Chinese, QLocale::Taiwan);
    // qtbase holds the standard buttons and dialogs; qt_ the older catalogue
    // that some Debian builds still split them into.
    std::vector<QTranslator*> loaded;
    // Each catalogue that loads is kept, so both can end up installed; a failed load is deleted at
    // once.
    for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
        auto* translator = new QTranslator(qApp);
        if (translator->load(locale, catalogue, QStringLiteral("_"), folder)) {
            loaded.push_back(translator);
        } else {
            delete translator;
        }
    }
    // When nothing loads, the earlier translators stay installed and the texts keep their previous
    // script.
    if (loaded.empty()) return false;
    // Survives across calls; QPointer turns null if a translator is already gone, and such entries
    // are skipped.
    static std::vector<QPointer<QTranslator>> installed;
    for (const QPointer<QTranslator>& old : installed) {
        if (old) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    }
    installed.clear();
    for (QTranslator* translator : loaded) {
        QCoreApplication::installTranslator(translator);
        installed.emplace_back(translator);
    }
    return true;
}

namespace {

// The application's style with the measures of dialogs grown by factor; the
// windows place their controls themselves and are scaled on their own.
class DialogScaleStyle : public QProxyStyle {
  public:
    explicit DialogScaleStyle(double factor) : factor_(factor) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_MessageBoxIconSize:
            case PM_LayoutLeftMargin:
            case PM_LayoutTopMargin:
            case PM_LayoutRightMargin:
            case PM_LayoutBottomMargin:
            case PM_LayoutHorizontalSpacing:
            case PM_LayoutVerticalSpacing:
            case PM_SmallIconSize:
            case PM_ButtonMargin:
                // Only these metrics are scaled; factor 1.5 turns a base margin of 11 into
                // lround(16.5) = 17 and an icon of 16 into 24.
                return static_cast<int>(std::lround(base * factor_));
            default:
                return base;
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Zero turns the hint off, so dialog buttons show no icons whatever the base style says.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

  private:
    double factor_;
};

}  // namespace

void setApplicationScale(double factor) {
    // Zero or negative factors fall back to 1.0, the unscaled size.
    if (factor <= 0) factor = 1.0;
    // Thirteen pixels times factor, rounded, never below 1: factor 2 gives 26, and factor 0.01
    // gives lround(0.13) = 0, raised to 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(13 * factor)));
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), pixels));
    QApplication::setStyle(new DialogScaleStyle(factor));
}

}  // namespace kelmora::platform
