// Proportional scaling of a window designed for a 640-pixel-wide screen:
// positions, sizes and font heights of the window and all its children are
// multiplied by screen width ÷ 640, as every window of the program is.
#pragma once

class QWidget;

namespace kelmora::platform {

/// The factor for the screen the widget is on (or the primary screen).
double screenScaleFactor(const QWidget* widget);

/// Scales the widget's own size and font and, recursively, the geometry and
/// fonts of every child widget. Aligned children are laid out again after.
void scaleBy(QWidget* widget, double factor);

}  // namespace kelmora::platform
