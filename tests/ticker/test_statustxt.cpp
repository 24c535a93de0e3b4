// The ticker thread with real windows: frames are drawn on the status bar
// once the text is measured, never before, and opening and closing the main
// window many times with the ticker running leaves no thread behind and no
// frame on a window that is gone (this test also runs under ThreadSanitizer).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ticker/ui/statustxt.h"

namespace kelmora::ticker {
namespace {

// 欢迎使用 in GBK.
const std::string kText = "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3";

struct Window {
    QWidget window;
    QLabel* bar = new QLabel(&window);
    Window() {
        window.resize(640, 200);
        bar->setGeometry(0, 170, 640, 30);
        bar->setAutoFillBackground(true);
        bar->setStyleSheet(QStringLiteral("background: rgb(196,200,221)"));
    }
};

bool hasBlue(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 120 && c.green() < 120) return true;
        }
    }
    return false;
}

TEST(StatusTicker, DrawsOnlyAfterStartScrollAndMovesTheText) {
    Window w;
    w.window.show();
    auto* ticker = new TStatustxt(true, false);
    QTest::qWait(100);
    EXPECT_EQ(ticker->framesDrawn(), 0) << "idle until the text is measured";
    EXPECT_FALSE(ticker->FReady());

    ticker->StartScroll(kText, w.bar);
    EXPECT_TRUE(ticker->FReady());
    // The text enters from the right: wait until part of it is in view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasBlue(w.bar->grab().toImage()); }, 20000));
    const QImage first = w.bar->grab().toImage();
    const long frames = ticker->framesDrawn();
    QTest::qWait(200);
    EXPECT_GT(ticker->framesDrawn(), frames);
    EXPECT_NE(w.bar->grab().toImage(), first) << "the text moved";

    ticker->Terminate();
    EXPECT_TRUE(ticker->wait(1000));
    const long final = ticker->framesDrawn();
    QTest::qWait(100);
    EXPECT_EQ(ticker->framesDrawn(), final) << "no frame after Terminate";
    delete ticker;
}

TEST(StatusTicker, ATextThatCannotScrollStandsStill) {
    Window w;
    auto* ticker = new TStatustxt(true, false);
    ticker->StartScroll("A", w.bar);
    EXPECT_FALSE(ticker->FReady());
    QTest::qWait(100);
    EXPECT_EQ(ticker->framesDrawn(), 0);
    delete ticker;
}

// Windows opened and closed in quick turns while the ticker draws: the
// window goes first, with frames still queued for it.
TEST(StatusTicker, WindowsComeAndGoWhileItRuns) {
    for (int round = 0; round < 40; ++round) {
        auto w = std::make_unique<Window>();
        w->window.show();
        auto* ticker = new TStatustxt(true);  // frees itself when its thread ends
        ticker->StartScroll(kText, w->bar);
        QTest::qWait(round % 5 * 10);
        if (round % 2 == 0) {
            w.reset();  // the window first: the surface dies with it
            QTest::qWait(25);
            ticker->Terminate();
            ticker->wait();
        } else {
            ticker->Terminate();
            ticker->wait();
            w.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace kelmora::ticker
