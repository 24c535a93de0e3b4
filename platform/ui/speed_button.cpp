/*
 * Paints the flat speed button and builds it. paintEvent draws the caption and glyph as on an
 * untouched button, then adds a one-pixel bevel only while the button is hovered or pressed.
 */
#include "platform/ui/speed_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <algorithm>

namespace kelmora::platform {

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool down = option.state & QStyle::State_Sunken;
    const bool raised = down || (isEnabled() && underMouse());
    // The caption and glyph on the untouched panel, in the caption's colour.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On |
                      QStyle::State_HasFocus);
    option.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::ButtonText));
    // When pressed, the label shifts one pixel right and down.
    if (down) option.rect.translate(1, 1);
    style()->drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, this);
    if (!raised) return;
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // Raised, the light edge is top and left; pressed, the colours swap.
    painter.setPen(down ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

QToolButton* speedButton(QWidget* parent, const QString& caption, Glyph glyph, QRect geometry,
                         Qt::ToolButtonStyle style, int iconSize) {
    auto* button = new TSpeedButton(parent);
    button->setText(caption);
    button->setIcon(glyphIcon(glyph));
    // What the caption leaves of the button, less a margin of 2 all round.
    const int captionHeight = QFontMetrics(button->font()).height();
    // Example: a button 60 high with a 16-pixel caption under the icon leaves 60 − 16 − 6 = 38, so
    // an iconSize of 32 stays 32. Beside the caption, a button 30 high leaves 26.
    const int room = style == Qt::ToolButtonTextUnderIcon ? geometry.height() - captionHeight - 6
                                                          : geometry.height() - 4;
    const int side = std::max(8, std::min(iconSize, room));
    button->setIconSize(QSize(side, side));
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    // Without hover, entering and leaving with the mouse would not repaint the bevel.
    button->setAttribute(Qt::WA_Hover);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}

}  // namespace kelmora::platform
