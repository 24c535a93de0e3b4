// The floor for the program's first paint: the least a Qt program with a
// Chinese window does before its first frame. One window taking the whole
// screen, showing a label of Chinese text on a plain colour, no settings,
// pictures or sound. bench/first_paint.py times it against the program on
// the same display, alternating the two.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("欢迎使用命理推算：姓名、性别、生日、时辰"));
    label.setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(32);
    label.setFont(font);
    // The colour first_paint.py looks for on the screen.
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(250, 240, 200));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 160));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    // As the program places its window: without a window manager
    // "maximized" does nothing, so the window takes the screen's size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        label.setGeometry(screen->geometry());
    }
    label.setWindowState(Qt::WindowMaximized);
    label.show();
    return application.exec();
}
