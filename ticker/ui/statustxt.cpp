#include "ticker/ui/statustxt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <QWidget>
#include <algorithm>
#include <chrono>

#include "platform/gbk_qt.h"
#include "ticker/ui/glyph_pictures.h"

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
/// The run of the text a frame shows changes only when the text has moved a
/// whole cell; it is drawn then, once, into a picture on the bar's colour,
/// and the frames until the next change only copy that picture to where the
/// run stands: no frame lays out or draws a character.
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

    // The font is the ticker's own and set with every frame: scaling the
    // window must not scale it a second time.
    //
    // Answers the part of the surface the new frame changes: where the
    // run's characters stood and where they stand now. Everything else
    // keeps the bar's colour from one frame to the next, and a frame sends
    // only the changed part to the screen.
    QRect setFrame(ScrollFrame frame, const QFont& font) {
        const QRect before = runArea();
        const bool newFont = font != font_;
        if (frame.visible != frame_.visible || newFont) {
            const QString text = gbk::toQString(frame.visible);
            blanks_ = 0;
            while (blanks_ < text.size() && text[blanks_] == QLatin1Char(' ')) ++blanks_;
            run_ = text.mid(blanks_);
            runWidth_ = run_.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(run_);
            pictureStale_ = true;
        }
        frame_ = std::move(frame);
        font_ = font;
        if (newFont) return rect();
        return (before | runArea()) & rect();
    }

    // Shows the next frame. Where it is the last one moved left by whole
    // pixels (the same run in the same font), the part right of the left
    // margin is moved where the screen keeps it, and only the strip the move
    // uncovers is drawn, with the margin and what lies left of it: a frame
    // then sends a few columns to the screen instead of the whole run.
    // Otherwise the part the frame changes is drawn again.
    void showFrame(ScrollFrame frame, const QFont& font) {
        const int before = pictureAt().x();
        const bool sameRun = !run_.isEmpty() && !pictureStale_ && font == font_ &&
                             frame.visible == frame_.visible &&
                             frame.leftMargin == frame_.leftMargin;
        const QRect changed = setFrame(std::move(frame), font);
        if (changed.isEmpty()) return;
        const int shift = before - pictureAt().x();
        // The first column right of the margin, in the surface's coordinates.
        const int kept = 2 * frame_.leftMargin - 1 - pos().x();
        const QRect moving = QRect(kept, 0, width() - kept, height()) & changed;
        if (!sameRun || shift <= 0 || moving.width() <= shift) {
            repaint(changed);
            return;
        }
        scroll(-shift, 0, moving);
        // Drawn now, with the strip the move uncovered (already marked).
        repaint(QRegion(changed) - moving +
                QRect(moving.right() + 1 - shift, moving.top(), shift, moving.height()));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && event->type() == QEvent::Resize) follow();
        return false;
    }

    void paintEvent(QPaintEvent* event) override {
        // Coordinates are the status bar's: the surface starts inside its frame.
        QPainter painter(this);
        const QColor back = bar_->palette().color(QPalette::Window);
        painter.translate(-pos());
        const QRegion asked = event->region().translated(pos());
        QRegion blank = asked;
        if (!run_.isEmpty()) {
            preparePicture(back);
            const QRect picture(pictureAt(), picture_.size());
            // The picture is opaque: it is copied, not blended, and only the
            // rest of the bar is filled. Only the parts asked for are copied:
            // a moved frame asks for a few columns at either end, and copying
            // the whole picture under a clip that wide would make the paint
            // engine share the copy out to its worker threads every frame.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& part : asked) {
                inBands(part & picture, [&](const QRect& band) {
                    painter.drawImage(band, picture_, band.translated(-picture.topLeft()));
                });
            }
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            blank -= picture;
        }
        const auto fill = [&](const QRect& band) { painter.fillRect(band, back); };
        for (const QRect& part : blank) inBands(part, fill);
        // The left margin, one cell, stays blank: the text slides under it.
        const int cell = frame_.leftMargin;
        if (cell > 0) inBands(QRect(frame_.leftMargin - 1, 0, cell, bar_->height()), fill);
    }

  private:
    // Room on either side of the run for strokes that reach past a
    // character's cell.
    static constexpr int kOverhang = 16;

    // Qt's raster engine shares a copy or a fill of more than about a
    // hundred rows of the screen out to its worker threads and waits for
    // them; for the few columns of a frame that costs more than the copy. So
    // the surface is painted in bands of at most this many screen rows.
    static constexpr int kBandRows = 64;

    template <class Paint>
    void inBands(const QRect& area, Paint paint) const {
        const int rows = std::max(1, static_cast<int>(kBandRows / devicePixelRatioF()));
        for (int top = area.top(); top <= area.bottom(); top += rows)
            paint(QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)));
    }

    void follow() { setGeometry(bar_->contentsRect()); }

    // Where the picture of the run stands, in the status bar's coordinates.
    QPoint pictureAt() const {
        // The blanks ahead of the text are cells of two one-byte blanks,
        // whatever width the face gives a blank.
        return {frame_.x + static_cast<int>(blanks_) * frame_.leftMargin / 2 - kOverhang, 0};
    }

    // The run's characters with the room for their strokes on either side,
    // in the surface's coordinates; empty when the frame shows no character.
    QRect runArea() const {
        if (run_.isEmpty()) return {};
        return {pictureAt() - pos(), QSize(runWidth_ + 2 * kOverhang, height())};
    }

    // The run on the bar's colour, as tall as the bar and as wide as the
    // surface (the run begins inside it; what lies past its end is never
    // seen), drawn again only when the run, the font, the colour or the
    // size changed. The picture's memory is kept from one run to the next.
    void preparePicture(const QColor& back) {
        const QSize size(std::max(width(), 1) + 2 * kOverhang, std::max(bar_->height(), 1));
        if (!pictureStale_ && back == pictureBack_ && picture_.size() == size) return;
        if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
        pictureStale_ = false;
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
        if (GlyphPictures::outlinesFilled(font_)) {
            glyphs_.draw(painter, QPoint(kOverhang, top), run_, font_, kTextColour);
        } else {
            painter.drawStaticText(kOverhang, top, QStaticText(run_));
        }
    }

    QWidget* bar_;
    ScrollFrame frame_;
    QString run_;  ///< the visible run without its leading blanks
    int runWidth_ = 0;
    qsizetype blanks_ = 0;
    QFont font_;
    QImage picture_;        ///< run_ drawn on the bar's colour, kOverhang in
    GlyphPictures glyphs_;  ///< the glyphs of a large face, each filled once
    bool pictureStale_ = true;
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
        surface->setFrame(ScrollFrame{statusText, kStillTextX, 0}, font);
        surface->update();
        return;
    }
    surface->setFrame(ScrollFrame{}, font);
    surface->update();  // a text shown before goes at once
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
    // The frame handed over a turn ago is normally drawn by now. When the
    // window's thread was busy, the frame is waited for, and a whole turn
    // follows it, as after any frame.
    while (framePending_ && !terminated_) {
        waitingForFrame_ = true;
        wake_.wait(lock, [this] { return !framePending_ || terminated_; });
        waitingForFrame_ = false;
        wake_.wait_for(lock, std::chrono::milliseconds(kFrameMilliseconds),
                       [this] { return terminated_; });
    }
    return !terminated_;
}

void TStatustxt::Synchronize() {
    {
        const std::lock_guard lock(mutex_);
        if (terminated_ || !ready_) return;
        framePending_ = true;
    }
    // Queued by name: the call carries no data from this thread, and it is
    // dropped with the object if the object goes first.
    QMetaObject::invokeMethod(this, "Tick", Qt::QueuedConnection);
}

void TStatustxt::Tick() {
    {
        const std::lock_guard lock(mutex_);
        if (terminated_) return;
    }
    if (auto* surface = static_cast<TickerSurface*>(surface_.data())) {
        const QWidget* window = surface->window();
        surface->showFrame(advance(window->width()), font_);
        ++framesDrawn_;
    }
    bool waiting = false;
    {
        const std::lock_guard lock(mutex_);
        framePending_ = false;
        waiting = waitingForFrame_;
    }
    // Only a ticker that is waiting for this frame is woken: the usual one
    // is asleep in its turn and finds the frame drawn when it wakes.
    if (waiting) wake_.notify_all();
}

}  // namespace kelmora::ticker
