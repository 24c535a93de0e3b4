// Colours of the window designs: one role of a widget's palette at a time,
// as the designs give a font colour or a background colour per control.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kelmora::platform {

inline void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

}  // namespace kelmora::platform
