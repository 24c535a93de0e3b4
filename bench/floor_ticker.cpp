// The floor for the status ticker's cost: the least a Qt program does to
// move a line of text along a status strip every 20 milliseconds. One
// screen-sized window, a strip as tall as the program's status bar at the
// bottom, repainted from a timer on the window's own thread (no second
// thread, no hand-over), drawing a picture of the text made once.
// scripts/bench measures its whole CPU time beside the program's, run for
// run, so that both meet the same machine.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class Strip : public QWidget {
  public:
    explicit Strip(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        QFont font(QStringLiteral("WenQuanYi Zen Hei"));
        font.setPixelSize(37);
        const QString text = QStringLiteral("欢迎使用命理推算：姓名、性别、生日、时辰，一键推算");
        picture_ =
            QImage(QFontMetrics(font).horizontalAdvance(text) + 32, 42, QImage::Format_RGB32);
        picture_.fill(QColor(196, 200, 221));
        QPainter painter(&picture_);
        painter.setFont(font);
        painter.setPen(Qt::blue);
        painter.drawText(picture_.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    void step() {
        x_ = x_ < -picture_.width() ? width() : x_ - 3;
        repaint();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(196, 200, 221));
        painter.drawImage(x_, 0, picture_);
    }

  private:
    QImage picture_;
    int x_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.setGeometry(screen->geometry());
    }
    // The program's status bar: 21 rows of the 640-wide design, scaled.
    const int height = 21 * window.width() / 640;
    Strip strip(&window);
    strip.setGeometry(0, window.height() - height, window.width(), height);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &strip, &Strip::step);
    timer.start(20);
    return application.exec();
}
