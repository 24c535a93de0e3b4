/*
 * Fits a window laid out for a 640-pixel-wide screen to the screen it is shown on.
 * screenScaleFactor gives the factor, and scaleBy multiplies the window's size and own font, then
 * walks its children. Each child gets its geometry, any fixed size, its own font and its icon size
 * multiplied, and radio and check boxes get a shared proxy style. The align helpers run last,
 * after every child's geometry is scaled. Nothing records that a window was scaled, so a second
 * scaleBy multiplies again.
 */
#include "platform/ui/scaling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>
#include <cmath>
#include <map>

#include "platform/ui/align.h"

namespace kelmora::platform {
namespace {

// Rounds half away from zero, as std::lround does: 15 × 1.5 = 22.5 gives 23, and 10 × 2.134375 =
// 21.34 gives 21.
int scaled(int value, double factor) {
    return static_cast<int>(std::lround(value * factor));
}

void scaleFont(QWidget* widget, double factor) {
    // Only fonts set on the widget itself are scaled; inherited ones follow
    // their parent, as in the design.
    if (!widget->testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget->font();
    if (font.pixelSize() > 0) {
        // A pixel size never drops below 1: a 1-pixel font at factor 0.4 gives lround(0.4) = 0,
        // which is kept at 1. Point sizes are fractional and scale without rounding.
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), factor)));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    widget->setFont(font);
}

// The application's style with its radio and check indicators (and the gap
// to their captions) grown by the window's factor, as the text beside them.
class ScaledIndicatorStyle : public QProxyStyle {
  public:
    explicit ScaledIndicatorStyle(double factor) : factor_(factor) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
                return scaled(base, factor_);
            default:
                return base;
        }
    }

  private:
    double factor_;
};

/// One style per factor, alive as long as the application.
QStyle* indicatorStyle(double factor) {
    static std::map<long, QStyle*> styles;
    // Factors are keyed in thousandths, so 2.0 and 2.0001 share one style. Each style is parented
    // to the application object, which owns it, not to any widget that uses it.
    QStyle*& style = styles[std::lround(factor * 1000)];
    if (style == nullptr) {
        style = new ScaledIndicatorStyle(factor);
        style->setParent(qApp);
    }
    return style;
}

// Glyphs and tab images grow with the window like its text does.
void scaleIcons(QWidget* widget, double factor) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QSize size = button->iconSize();
        button->setIconSize(QSize(scaled(size.width(), factor), scaled(size.height(), factor)));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        const QSize size = tabs->iconSize();
        tabs->setIconSize(QSize(scaled(size.width(), factor), scaled(size.height(), factor)));
    }
}

void scaleChildren(QWidget* parent, double factor) {
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Child windows are left out, together with everything below them.
        if (child == nullptr || child->isWindow()) continue;
        const QRect g = child->geometry();
        child->setGeometry(scaled(g.x(), factor), scaled(g.y(), factor), scaled(g.width(), factor),
                           scaled(g.height(), factor));
        const QSize fixedMin = child->minimumSize();
        const QSize fixedMax = child->maximumSize();
        // Only a fixed size (minimum equal to maximum) is scaled. A lone minimum or maximum keeps
        // its design value.
        if (fixedMin == fixedMax && fixedMin.isValid() && !fixedMin.isEmpty()) {
            child->setFixedSize(scaled(fixedMin.width(), factor),
                                scaled(fixedMin.height(), factor));
        }
        scaleFont(child, factor);
        scaleIcons(child, factor);
        if (qobject_cast<QRadioButton*>(child) != nullptr ||
            qobject_cast<QCheckBox*>(child) != nullptr) {
            child->setStyle(indicatorStyle(factor));
        }
        // A child's geometry is relative to its parent, so each level is scaled in its own
        // coordinates after the level above.
        scaleChildren(child, factor);
    }
}

}  // namespace

double screenScaleFactor(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1.0;
    // A 1920-wide screen gives 3.0, and a 1366-wide one gives 2.134375.
    return screen->geometry().width() / 640.0;
}

void scaleBy(QWidget* widget, double factor) {
    // A zero, negative or exactly-1 factor leaves the window as laid out.
    if (factor <= 0.0 || factor == 1.0) return;
    widget->resize(scaled(widget->width(), factor), scaled(widget->height(), factor));
    scaleFont(widget, factor);
    scaleChildren(widget, factor);
    scaleAlignHeights(widget, factor);
    layoutAligned(widget);
}

}  // namespace kelmora::platform
