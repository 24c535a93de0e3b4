// The palace board in the 布局 tab, beside the palace-chart text: it paints
// the board's layout through the canvas, fitted to the widget's size.
#pragma once

#include <QWidget>

#include "chart/board_layout.h"

namespace kelmora::chart {

class BoardView : public QWidget {
    Q_OBJECT
  public:
    explicit BoardView(QWidget* parent = nullptr);

    void setBoard(BoardLayout board);
    const BoardLayout& board() const { return board_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    BoardLayout board_;
    bool hasBoard_ = false;
};

}  // namespace kelmora::chart
