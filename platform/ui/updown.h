// The up-down control of the entry panel: two small arrows beside a line edit
// that step the number in the edit within [min, max], without wrapping. The
// edit itself accepts anything typed; only the arrows are bound.
#pragma once

#include <QWidget>

class QLineEdit;

namespace kelmora::platform {

class TUpDown : public QWidget {
    Q_OBJECT
  public:
    TUpDown(QWidget* parent, QLineEdit* associate, int min, int max);

    int Min() const { return min_; }
    int Max() const { return max_; }
    QLineEdit* Associate() const { return associate_; }

    /// One click of an arrow: +1 or −1 from the number in the edit (or from
    /// the last position when the edit holds no number), kept in range.
    void step(int delta);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLineEdit* associate_;
    int min_;
    int max_;
    int position_;
    int pressed_ = 0;  // +1 upper arrow held, −1 lower, 0 none
};

}  // namespace kelmora::platform
