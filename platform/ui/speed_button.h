// The flat speed button of the window designs: a caption with a drawn glyph
// beside or above it, flat until hovered, the hand cursor, and no focus (it
// is pressed with the mouse; the tab order belongs to the entry fields).
#pragma once

#include <QRect>
#include <QString>
#include <QToolButton>

#include "platform/ui/glyphs.h"

namespace kelmora::platform {

/// iconSize is the glyph's size at design scale.
inline QToolButton* speedButton(QWidget* parent, const QString& caption, Glyph glyph, QRect geometry,
                                Qt::ToolButtonStyle style, int iconSize) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    // Drawn at twice the design size so it stays sharp when the window scales.
    button->setIcon(QIcon(glyphPixmap(glyph, 2.0)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}

}  // namespace kelmora::platform
