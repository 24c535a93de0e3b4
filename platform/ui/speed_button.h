// The flat speed button of the window designs: a caption with a drawn glyph
// beside or above it, the hand cursor, and no focus (it is pressed with the
// mouse; the tab order belongs to the entry fields). It lies flat on its
// panel; under the mouse it rises with a thin bevel and sinks when pressed,
// and its caption keeps its own colour on the panel's own background, so a
// yellow or red caption stays readable.
#pragma once

#include <QRect>
#include <QString>
#include <QToolButton>

#include "platform/ui/glyphs.h"

namespace kelmora::platform {

class TSpeedButton : public QToolButton {
    Q_OBJECT
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

/// iconSize is the largest size of the 32 × 32 glyph at design scale; the
/// glyph is fitted to what the button leaves beside or above its caption.
QToolButton* speedButton(QWidget* parent, const QString& caption, Glyph glyph, QRect geometry,
                         Qt::ToolButtonStyle style, int iconSize);

}  // namespace kelmora::platform
