/*
 * Steps the number in an associated line edit with two stacked arrow buttons, which are clicked or
 * driven by the Up and Down keys. position_ holds the last value written and is where a step
 * starts when the edit holds no number. Every step clamps to [min, max] and writes the result back
 * into the edit.
 */
#include "platform/ui/updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace kelmora::platform {

TUpDown::TUpDown(QWidget* parent, QLineEdit* associate, int min, int max)
    : QWidget(parent), associate_(associate), min_(min), max_(max), position_(min) {
    // Reached by Tab, not by clicking.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    bool ok = false;
    const int current = associate_->text().toInt(&ok);
    // If the edit holds no number, the start stays at min.
    if (ok) position_ = std::clamp(current, min_, max_);
}

void TUpDown::step(int delta) {
    bool ok = false;
    const int current = associate_->text().trimmed().toInt(&ok);
    if (ok) position_ = std::clamp(current, min_, max_);
    // Example: with range 1…12 and the edit holding 15, position becomes 12, +1 stays 12, and the
    // edit is rewritten to "12". With "abc" and position 5, +1 writes "6".
    position_ = std::clamp(position_ + delta, min_, max_);
    associate_->setText(QString::number(position_));
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With an odd height, the lower button takes the extra pixel.
    const int half = height() / 2;
    const QRect up(0, 0, width(), half);
    const QRect down(0, half, width(), height() - half);
    for (const auto& [rect, sign] : {std::pair{up, 1}, std::pair{down, -1}}) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect;
        option.state |= (pressed_ == sign) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
        // The arrow is drawn to the button's size, so it grows with the
        // window as the button does (the style's arrow keeps one size).
        const double w = std::max(3.0, rect.width() * 0.5);
        // Example: a button 16 wide with halves 10 high gives w = 8 and h = min(4, 4.5) = 4, an 8
        // × 4 triangle. The centre moves h/6 towards each arrow's point.
        const double h = std::min(w / 2, rect.height() * 0.45);
        const QPointF c = QRectF(rect).center() + QPointF(0, sign > 0 ? -h / 6 : h / 6);
        const QPolygonF arrow = sign > 0 ? QPolygonF{{c.x() - w / 2, c.y() + h / 2},
                                                     {c.x() + w / 2, c.y() + h / 2},
                                                     {c.x(), c.y() - h / 2}}
                                         : QPolygonF{{c.x() - w / 2, c.y() - h / 2},
                                                     {c.x() + w / 2, c.y() - h / 2},
                                                     {c.x(), c.y() + h / 2}};
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
        p.drawPolygon(arrow);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    // The exact middle belongs to the lower arrow (−1).
    pressed_ = event->position().y() < height() / 2.0 ? 1 : -1;
    step(pressed_);
    update();
    pressed_ = 0;
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        step(1);
    } else if (event->key() == Qt::Key_Down) {
        step(-1);
    } else {
        // Other keys go to QWidget, which ignores them so the parent can take them.
        QWidget::keyPressEvent(event);
    }
}

}  // namespace kelmora::platform
