/*
 * A widget that holds one board layout and paints it with paintBoard, on a white background fitted
 * inside a margin. setBoard replaces the board and schedules a repaint. Until setBoard is first
 * called, only the background is drawn.
 */
#include "chart/ui/board_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "chart/board_paint.h"
#include "platform/painter_canvas.h"

namespace kelmora::chart {

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BoardView::setBoard(BoardLayout board) {
    board_ = std::move(board);
    hasBoard_ = true;
    update();
}

QSize BoardView::sizeHint() const {
    return {480, 480};
}

void BoardView::paintEvent(QPaintEvent*) {
    if (!hasBoard_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The board's sizes are in the widget's pixels: a point is 96 ÷ 72 of them.
    platform::PainterCanvas canvas(painter, 96.0);
    // The margin is a fortieth of the shorter side, but never less than 6: 480 × 480 gives 12 and
    // a 456 × 456 board; a side of 200 gives 5, so 6 is used.
    const int margin = std::max(6, std::min(width(), height()) / 40);
    paintBoard(canvas, board_, {margin, margin, width() - 2 * margin, height() - 2 * margin});
}

}  // namespace kelmora::chart
