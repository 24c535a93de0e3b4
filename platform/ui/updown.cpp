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
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    bool ok = false;
    const int current = associate_->text().toInt(&ok);
    if (ok) position_ = std::clamp(current, min_, max_);
}

void TUpDown::step(int delta) {
    bool ok = false;
    const int current = associate_->text().trimmed().toInt(&ok);
    if (ok) position_ = std::clamp(current, min_, max_);
    position_ = std::clamp(position_ + delta, min_, max_);
    associate_->setText(QString::number(position_));
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int half = height() / 2;
    const QRect up(0, 0, width(), half);
    const QRect down(0, half, width(), height() - half);
    for (const auto& [rect, sign] : {std::pair{up, 1}, std::pair{down, -1}}) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = rect;
        option.state |= (pressed_ == sign) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = rect.adjusted(2, 1, -2, -1);
        style()->drawPrimitive(
            sign > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &p,
            this);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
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
        QWidget::keyPressEvent(event);
    }
}

}  // namespace kelmora::platform
