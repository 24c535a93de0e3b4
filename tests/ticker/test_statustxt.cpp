// The ticker thread with real windows: whether and when the thread runs,
// what a frame draws where on the status bar (frames driven one by one while
// the thread is held back), and windows opened and closed many times with
// the ticker running, leaving no thread behind and no frame on a window
// that is gone (this test also runs under ThreadSanitizer).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStaticText>
#include <QTest>

#include "platform/gbk_qt.h"
#include "ticker/status_scroll.h"
#include "ticker/ui/statustxt.h"

namespace kelmora::ticker {
namespace {

// 欢迎使用 and 推算 in GBK.
const std::string kText = "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3";
const std::string kOtherText = "\xCD\xC6\xCB\xE3";

struct Window {
    QWidget window;
    QLabel* bar = new QLabel(&window);
    explicit Window(int barHeight = 30) {
        window.resize(640, 170 + barHeight);
        bar->setGeometry(0, 170, 640, barHeight);
        bar->setAutoFillBackground(true);
        bar->setStyleSheet(QStringLiteral("background: rgb(196,200,221)"));
    }
};

bool isTextBlue(QColor c) {
    return c.blue() > 200 && c.red() < 120 && c.green() < 120;
}

/// The columns and rows of a picture that hold the ticker's blue text.
struct BlueExtent {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
    bool empty() const { return left < 0; }
};

BlueExtent blueExtent(const QImage& image) {
    BlueExtent e;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isTextBlue(image.pixelColor(x, y))) continue;
            if (e.empty()) e = {x, x, y, y};
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

/// The bar as the screen shows it (the window's backing store), not drawn
/// anew as grab() does: a frame repaints only the part of the bar it changes,
/// and the rest must already be right.
QImage shownOnScreen(const Window& w) {
    QCoreApplication::processEvents();
    const QPoint origin = w.bar->mapTo(&w.window, QPoint());
    return w.window.screen()
        ->grabWindow(w.window.winId(), origin.x(), origin.y(), w.bar->width(), w.bar->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void tick(TStatustxt& ticker) {
    QMetaObject::invokeMethod(&ticker, "Tick", Qt::DirectConnection);
}

TEST(StatusTicker, CreateSuspendedHoldsTheThreadUntilStarted) {
    TStatustxt suspended(/*CreateSuspended=*/true, /*freeOnTerminate=*/false);
    EXPECT_FALSE(suspended.isRunning());
    suspended.start();
    EXPECT_TRUE(suspended.isRunning());

    TStatustxt running(/*CreateSuspended=*/false, /*freeOnTerminate=*/false);
    EXPECT_TRUE(running.isRunning());
    QTest::qWait(100);
    EXPECT_EQ(running.framesDrawn(), 0) << "idle until the text is measured";
    EXPECT_FALSE(running.FReady());
}

// Frame by frame: the text enters from the right, moves left, stays inside
// the status bar and never covers the left margin of one cell.
TEST(StatusTicker, FramesDrawTheTextInsideTheBarAndLeaveTheLeftMarginBlank) {
    Window w;
    w.window.show();
    TStatustxt ticker(/*CreateSuspended=*/true, /*freeOnTerminate=*/false);
    ticker.StartScroll(kText, w.bar);
    ASSERT_TRUE(ticker.FReady());
    ASSERT_GT(ticker.FCellWidth, 0);
    EXPECT_TRUE(blueExtent(w.bar->grab().toImage()).empty()) << "nothing before the first frame";

    // The text crosses the whole bar, a cell every so many frames.
    const int cells = w.window.width() / ticker.FCellWidth + 4;
    const int framesPerCell = static_cast<int>(ticker.FCellWidth / ticker.FStep) + 1;
    const int frames = cells * framesPerCell;
    int previousLeft = w.bar->width();
    bool entered = false;
    bool leftEdgeReached = false;
    for (int frame = 0; frame < frames; ++frame) {
        tick(ticker);
        const BlueExtent e = blueExtent(w.bar->grab().toImage());
        if (e.empty()) continue;
        entered = true;
        EXPECT_GE(e.top, 0);
        EXPECT_LT(e.bottom, w.bar->height());
        // Text, margin fill and the pixels before the margin: the first two
        // cells less one pixel stay the bar's colour.
        EXPECT_GE(e.left, 2 * ticker.FCellWidth - 1) << "frame " << frame;
        if (e.left < previousLeft - ticker.FCellWidth) {
            ADD_FAILURE() << "the text jumped left at frame " << frame;
        }
        if (e.left <= 3 * ticker.FCellWidth) leftEdgeReached = true;
        previousLeft = e.left;
    }
    EXPECT_TRUE(entered);
    EXPECT_TRUE(leftEdgeReached) << "the text runs out under the left margin";
    EXPECT_EQ(ticker.framesDrawn(), frames);
}

// Each frame shows what drawing the frame's run of the text by itself would
// show, pixel for pixel, though frames copy a picture of the whole text
// drawn once: characters stand where the run would put them.
// Also on a bar taller than the bands the surface is painted in.
class EveryFrame : public testing::TestWithParam<int> {};

TEST_P(EveryFrame, ShowsTheRunAsDrawnByItself) {
    Window w(GetParam());
    w.window.show();
    TStatustxt ticker(/*CreateSuspended=*/true, /*freeOnTerminate=*/false);
    // Full-width and half-width characters and a blank inside the text.
    const std::string text = kText + "Kelmora " + kOtherText + " 2.0";
    ticker.StartScroll(text, w.bar);
    ASSERT_TRUE(ticker.FReady());
    StatusScroll reference;
    ASSERT_TRUE(reference.measure(text, ticker.FTextWidth));
    QFont font = w.bar->font();
    font.setPixelSize(tickerFontPoints(w.bar->screen()->geometry().width()) * 96 / 72);
    const QColor back = w.bar->palette().color(QPalette::Window);

    const int frames = static_cast<int>(text.size() / 2 + w.window.width() / ticker.FCellWidth) *
                       static_cast<int>(ticker.FCellWidth / ticker.FStep + 1);
    int compared = 0;
    for (int frame = 0; frame < frames; ++frame) {
        tick(ticker);
        const ScrollFrame run = reference.advance(w.window.width());
        QImage expected(w.bar->size(), QImage::Format_RGB32);
        expected.fill(back);
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 255));
        const QString visible = gbk::toQString(run.visible);
        qsizetype blanks = 0;
        while (blanks < visible.size() && visible[blanks] == QLatin1Char(' ')) ++blanks;
        const QFontMetrics metrics(font);
        const int top = (w.bar->height() - metrics.ascent() - metrics.descent()) / 2;
        painter.drawStaticText(run.x + static_cast<int>(blanks) * run.leftMargin / 2, top,
                               QStaticText(visible.mid(blanks)));
        painter.fillRect(run.leftMargin - 1, 0, run.leftMargin, w.bar->height(), back);
        painter.end();
        const QImage shown = shownOnScreen(w);
        if (blueExtent(expected).empty()) continue;
        ++compared;
        ASSERT_EQ(shown, expected) << "frame " << frame << ": \"" << visible.toStdString() << "\"";
    }
    EXPECT_GT(compared, frames / 2);
}
INSTANTIATE_TEST_SUITE_P(StatusTicker, EveryFrame, testing::Values(30, 150));

TEST(StatusTicker, ASecondStartScrollReusesTheSurface) {
    Window w;
    w.window.show();
    TStatustxt ticker(/*CreateSuspended=*/true, /*freeOnTerminate=*/false);
    const QList<QWidget*> before = w.bar->findChildren<QWidget*>();
    ticker.StartScroll(kText, w.bar);
    for (int i = 0; i < 200; ++i) tick(ticker);
    ASSERT_FALSE(blueExtent(shownOnScreen(w)).empty());

    ticker.StartScroll(kOtherText, w.bar);
    EXPECT_EQ(w.bar->findChildren<QWidget*>().size(), before.size() + 1) << "one surface";
    EXPECT_TRUE(blueExtent(shownOnScreen(w)).empty())
        << "the new text enters from the right; nothing of the old one stays";
    EXPECT_EQ(ticker.FText, kOtherText);
}

TEST(StatusTicker, ATextThatCannotScrollStandsStillAtTheLeft) {
    Window w;
    w.window.show();
    auto* ticker = new TStatustxt(false, false);
    ticker->StartScroll("A", w.bar);
    EXPECT_FALSE(ticker->FReady()) << "no whole cell to step by";
    QTest::qWait(100);
    EXPECT_EQ(ticker->framesDrawn(), 0);
    const BlueExtent e = blueExtent(w.bar->grab().toImage());
    ASSERT_FALSE(e.empty());
    EXPECT_LT(e.left, 20) << "drawn once, at the left";
    delete ticker;
}

TEST(StatusTicker, TheThreadDrawsUntilTerminated) {
    Window w;
    w.window.show();
    auto* ticker = new TStatustxt(false, false);
    ticker->StartScroll(kText, w.bar);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !blueExtent(w.bar->grab().toImage()).empty(); }, 20000));
    const long frames = ticker->framesDrawn();
    QTest::qWait(200);
    EXPECT_GT(ticker->framesDrawn(), frames);

    ticker->Terminate();
    EXPECT_TRUE(ticker->wait(1000));
    const long final = ticker->framesDrawn();
    QTest::qWait(100);
    EXPECT_EQ(ticker->framesDrawn(), final) << "no frame after Terminate";
    delete ticker;
}

// A user-interface thread busy for ten turns finds one frame waiting when
// it is free again, not ten; the frames then go on.
TEST(StatusTicker, ABusyWindowThreadFindsOneFrameWaiting) {
    Window w;
    w.window.show();
    TStatustxt ticker(false, false);
    ticker.StartScroll(kText, w.bar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticker.framesDrawn() > 0; }, 20000));
    QTest::qWait(3 * TStatustxt::kFrameMilliseconds);

    QThread::msleep(10 * TStatustxt::kFrameMilliseconds);  // busy, no events
    const long before = ticker.framesDrawn();
    QCoreApplication::sendPostedEvents(&ticker, QEvent::MetaCall);
    EXPECT_EQ(ticker.framesDrawn(), before + 1);

    EXPECT_TRUE(QTest::qWaitFor([&] { return ticker.framesDrawn() > before + 3; }, 20000));
    ticker.Terminate();
}

// Windows opened and closed in quick turns while the ticker draws: the
// window goes first, with frames still queued for it, or the ticker does.
TEST(StatusTicker, WindowsComeAndGoWhileItRuns) {
    for (int round = 0; round < 40; ++round) {
        auto w = std::make_unique<Window>();
        w->window.show();
        auto* ticker = new TStatustxt(false);  // frees itself when its thread ends
        StatusTicker = ticker;
        QPointer<TStatustxt> watched(ticker);
        ticker->StartScroll(kText, w->bar);
        QTest::qWait(round % 5 * 10);
        if (round % 2 == 0) {
            w.reset();  // the window first: the surface dies with it
            const long frames = ticker->framesDrawn();
            QTest::qWait(25);
            EXPECT_EQ(ticker->framesDrawn(), frames) << "no frame without a window";
            ticker->Terminate();
            ticker->wait();
        } else {
            ticker->Terminate();
            ticker->wait();
            w.reset();
        }
        // The thread's end is announced to this thread, which then frees it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return watched.isNull();
            },
            1000))
            << "freed once its thread ended";
        EXPECT_EQ(StatusTicker, nullptr) << "the global never names a ticker that is gone";
    }
}

}  // namespace
}  // namespace kelmora::ticker
