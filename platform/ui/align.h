// Edge alignment of child widgets as the window designs use it: top panels
// stack from the top in creation order, bottom ones from the bottom, and one
// client widget fills what is left. Laid out again whenever the parent resizes.
#pragma once

class QWidget;

namespace kelmora::platform {

enum class Align { None, Top, Bottom, Client };

/// Marks child with an alignment; its design height (Top/Bottom) is kept.
void setAlign(QWidget* child, Align align);

/// Arranges the aligned children of parent; installs itself so that later
/// resizes of parent arrange them again.
void layoutAligned(QWidget* parent);

/// Multiplies the kept design heights of the aligned children by factor.
void scaleAlignHeights(QWidget* parent, double factor);

}  // namespace kelmora::platform
