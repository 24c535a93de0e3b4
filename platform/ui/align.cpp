/*
 * Keeps each child's alignment and design height as dynamic properties on the widget itself.
 * setAlign records them and installs one AlignFilter per parent, which reruns layoutAligned at
 * each resize. layoutAligned stacks Top children downward and Bottom ones upward in child order,
 * and gives what remains to a Client child.
 */
#include "platform/ui/align.h"

#include <QEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace kelmora::platform {
namespace {

constexpr const char* kAlignProperty = "kelmoraAlign";
constexpr const char* kHeightProperty = "kelmoraAlignHeight";
constexpr const char* kFilterProperty = "kelmoraAlignFilter";

class AlignFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the parent still handle its own resize.
        if (event->type() == QEvent::Resize) layoutAligned(static_cast<QWidget*>(watched));
        return false;
    }
};

Align alignOf(const QWidget* widget) {
    const QVariant v = widget->property(kAlignProperty);
    return v.isValid() ? static_cast<Align>(v.toInt()) : Align::None;
}

}  // namespace

void setAlign(QWidget* child, Align align) {
    child->setProperty(kAlignProperty, static_cast<int>(align));
    // The height at this call becomes the design height that layoutAligned uses from then on.
    child->setProperty(kHeightProperty, child->height());
    if (QWidget* parent = child->parentWidget()) {
        // The marker property makes repeated calls install one filter, owned by the parent.
        if (!parent->property(kFilterProperty).toBool()) {
            parent->setProperty(kFilterProperty, true);
            parent->installEventFilter(new AlignFilter(parent));
        }
        layoutAligned(parent);
    }
}

void scaleAlignHeights(QWidget* parent, double factor) {
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr) continue;
        const QVariant h = child->property(kHeightProperty);
        if (h.isValid()) {
            // Rounded: a 21-pixel panel at factor 1.5 keeps 32, since 31.5 rounds away from zero.
            child->setProperty(kHeightProperty, static_cast<int>(std::lround(h.toInt() * factor)));
        }
        scaleAlignHeights(child, factor);
    }
}

void layoutAligned(QWidget* parent) {
    int top = 0;
    int bottom = parent->height();
    const int width = parent->width();
    QWidget* client = nullptr;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || child->isHidden()) continue;
        const int height = child->property(kHeightProperty).toInt();
        switch (alignOf(child)) {
            case Align::Top:
                child->setGeometry(0, top, width, height);
                top += height;
                break;
            case Align::Bottom:
                bottom -= height;
                child->setGeometry(0, bottom, width, height);
                break;
            case Align::Client:
                client = child;
                break;
            case Align::None:
                break;
        }
    }
    // With several Client children the last one wins; overlapping panels leave it height 0, not
    // negative.
    if (client != nullptr) client->setGeometry(0, top, width, std::max(0, bottom - top));
}

}  // namespace kelmora::platform
