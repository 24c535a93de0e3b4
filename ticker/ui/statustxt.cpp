#include "ticker/ui/statustxt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gbk_qt.h"

namespace kelmora::ticker {

TStatustxt* StatusTicker = nullptr;

namespace {

constexpr QColor kTextColour(0, 0, 255);
constexpr int kStillTextX = 4;

int screenWidthOf(const QWidget* widget) {
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 640;
}

/// The status bar's drawing surface: a child covering the bar inside its
/// frame that shows the current frame. It dies with the status bar, so
/// nothing is ever drawn on a window that is gone.
///
/// The whole text is drawn once, into a picture on the bar's colour; a frame
/// copies that picture to where the frame's run of the text stands, so no
/// frame lays out or draws a character. Characters are placed where the run
/// alone would place them: the picture is shifted so that the run's first
/// character lands where the run would begin.
class TickerSurface : public QWidget {
  public:
    explicit TickerSurface(QWidget* statusBar) : QWidget(statusBar), bar_(statusBar) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        statusBar->installEventFilter(this);
        follow();
        show();
    }

    // The font is the ticker's own: scaling the window must not scale it a
    // second time.
    void setText(const std::string& text, const QFont& font) {
        text_ = gbk::toQString(text);
        font_ = font;
        // Where the text drawn from each byte on would begin.
        QTextLayout layout(text_, font_);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        charX_.resize(text.size() + 1);
        for (std::size_t byte = 0; byte <= text.size(); ++byte) {
            const auto index = gbk::toQString(std::string_view(text).substr(0, byte)).size();
            charX_[byte] = qRound(line.cursorToX(static_cast<int>(index)));
        }
        textEnd_ = text.size();
        picture_ = QImage();
    }

    void setFrame(ScrollFrame frame) {
        blanks_ = 0;
        while (blanks_ < frame.visible.size() && frame.visible[blanks_] == ' ') ++blanks_;
        frame_ = std::move(frame);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && event->type() == QEvent::Resize) follow();
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        // Coordinates are the status bar's: the surface starts inside its frame.
        QPainter painter(this);
        const QColor back = bar_->palette().color(QPalette::Window);
        painter.translate(-pos());
        preparePicture(back);
        // The picture is opaque: it is copied, not blended, and only the
        // rest of the bar is filled.
        QRegion blank(QRect(pos(), size()));
        // The blanks ahead of the text are cells of two one-byte blanks,
        // whatever width the face gives a blank.
        const int cell = frame_.leftMargin;
        const std::int64_t first = std::int64_t{frame_.textOffset} + std::int64_t(blanks_);
        if (blanks_ < frame_.visible.size() && first >= 0 &&
            static_cast<std::size_t>(first) < textEnd_) {
            const int runX = frame_.x + static_cast<int>(blanks_) * cell / 2;
            const QPoint at(runX - charX_[static_cast<std::size_t>(first)] - kOverhang, 0);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(at, picture_);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            blank -= QRect(at, picture_.size());
        }
        for (const QRect& part : blank) painter.fillRect(part, back);
        // The left margin, one cell, stays blank: the text slides under it.
        if (cell > 0) painter.fillRect(frame_.leftMargin - 1, 0, cell, bar_->height(), back);
    }

  private:
    // Room on either side of the text for strokes that reach past a
    // character's cell.
    static constexpr int kOverhang = 16;

    void follow() { setGeometry(bar_->contentsRect()); }

    // The whole text on the bar's colour, as tall as the bar, drawn again
    // only when the text, the font, the colour or the bar's height changed.
    void preparePicture(const QColor& back) {
        if (!picture_.isNull() && back == pictureBack_ && picture_.height() == bar_->height())
            return;
        QStaticText text(text_);
        text.prepare(QTransform(), font_);
        const int width = static_cast<int>(std::ceil(text.size().width())) + 2 * kOverhang;
        picture_ = QImage(std::max(width, 1), std::max(bar_->height(), 1), QImage::Format_RGB32);
        picture_.fill(back);
        pictureBack_ = back;
        QPainter painter(&picture_);
        painter.setFont(font_);
        painter.setPen(kTextColour);
        // Centred in the bar: a face of 14 points per 640 pixels of screen
        // is about as tall as the bar, and 4 pixels from its top would cut
        // the characters' feet off.
        const QFontMetrics metrics(font_);
        const int top = (bar_->height() - metrics.ascent() - metrics.descent()) / 2;
        painter.drawStaticText(kOverhang, top, text);
    }

    QWidget* bar_;
    ScrollFrame frame_;
    std::size_t blanks_ = 0;  ///< blanks ahead of the frame's run, in bytes
    QString text_;
    QFont font_;
    std::vector<int> charX_;  ///< x in the text where each byte's character begins
    std::size_t textEnd_ = 0;
    QImage picture_;
    QColor pictureBack_;
};

}  // namespace

TStatustxt::TStatustxt(bool CreateSuspended, bool freeOnTerminate)
    : freeOnTerminate_(freeOnTerminate) {
    FText.clear();
    if (freeOnTerminate_) connect(this, &QThread::finished, this, &QObject::deleteLater);
    if (!CreateSuspended) start();
}

TStatustxt::~TStatustxt() {
    if (StatusTicker == this) StatusTicker = nullptr;
    Terminate();
    wait();
    // Takes the thread's last release of the lock before the lock goes.
    const std::lock_guard lock(mutex_);
}

void TStatustxt::StartScroll(const std::string& statusText, QWidget* statusBar) {
    {
        // No frame of the old text is drawn while the new one is measured.
        const std::lock_guard lock(mutex_);
        ready_ = false;
    }
    // One surface per status bar: a second start reuses it, so no stale
    // frame stays painted under the new one.
    auto* surface = static_cast<TickerSurface*>(surface_.data());
    if (surface == nullptr || surface->parentWidget() != statusBar) {
        delete surface;
        surface = new TickerSurface(statusBar);
        surface_ = surface;
    }
    QFont font = statusBar->font();
    // Points at the design's 96 pixels per inch, like every font of the
    // windows, whatever resolution the screen reports.
    font.setPixelSize(tickerFontPoints(screenWidthOf(statusBar)) * 96 / 72);
    // Measured in the font the frames are drawn in, so that moving one cell
    // moves the text by exactly one drawn character.
    const int width = QFontMetrics(font).horizontalAdvance(gbk::toQString(statusText));
    font_ = font;
    if (!measure(statusText, width)) {
        surface->setText(statusText, font);
        surface->setFrame(ScrollFrame{statusText, kStillTextX, 0, 0});
        surface->update();
        return;
    }
    surface->setText(statusText, font);
    surface->setFrame(ScrollFrame{});
    const std::lock_guard lock(mutex_);
    ready_ = true;
}

void TStatustxt::Terminate() {
    {
        const std::lock_guard lock(mutex_);
        terminated_ = true;
    }
    wake_.notify_all();
    requestInterruption();
}

bool TStatustxt::FReady() const {
    const std::lock_guard lock(mutex_);
    return ready_;
}

void TStatustxt::run() {
    while (sleepOneTurn()) {
        Synchronize();
    }
}

bool TStatustxt::sleepOneTurn() {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(kFrameMilliseconds),
                   [this] { return terminated_; });
    return !terminated_;
}

void TStatustxt::Synchronize() {
    std::unique_lock lock(mutex_);
    if (terminated_ || !ready_) return;
    framePending_ = true;
    lock.unlock();
    // Queued by name: the call carries no data from this thread, and it is
    // dropped with the object if the object goes first.
    QMetaObject::invokeMethod(this, "Tick", Qt::QueuedConnection);
    lock.lock();
    wake_.wait(lock, [this] { return !framePending_ || terminated_; });
}

void TStatustxt::Tick() {
    {
        const std::lock_guard lock(mutex_);
        if (terminated_) return;
    }
    if (auto* surface = static_cast<TickerSurface*>(surface_.data())) {
        const QWidget* window = surface->window();
        surface->setFrame(advance(window->width()));
        surface->repaint();
        ++framesDrawn_;
    }
    {
        const std::lock_guard lock(mutex_);
        framePending_ = false;
    }
    wake_.notify_all();
}

}  // namespace kelmora::ticker
