// The status-bar ticker: a thread that wakes every 20 milliseconds and has
// the user-interface thread draw one frame of the running status text (the
// frame runs there, never on the ticker's own thread).
//
// Handing over: the ticker hands a frame to the user-interface thread and
// sleeps its turn while the frame is drawn; it hands over the next only once
// that frame has been drawn, waiting for it when the user-interface thread
// is busy, and then sleeps a whole turn. It is not woken after each frame:
// waking a second thread fifty times a second costs more, on a virtual
// machine many times more, than drawing the frames.
//
// Ending: Terminate() wakes the thread out of its sleep or out of its wait
// for a frame at once, so the close sequence can wait for it to leave
// without a visible delay; a frame still queued when the ticker is told to
// end draws nothing, and the drawing surface lives inside the status bar,
// so a destroyed window can never be painted on. StatusTicker never names
// a ticker that is gone: the ticker clears it when it is destroyed.
#pragma once

#include <QFont>
#include <QPointer>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <string>

#include "ticker/status_scroll.h"

class QWidget;

namespace kelmora::ticker {

class TStatustxt : public QThread, public StatusScroll {
    Q_OBJECT
  public:
    /// Without CreateSuspended the thread starts at once; with it, the
    /// thread waits until start() is called. Either way it idles until
    /// StartScroll has run. With freeOnTerminate the object deletes itself
    /// once its thread has ended.
    explicit TStatustxt(bool CreateSuspended, bool freeOnTerminate = true);
    ~TStatustxt() override;

    /// Takes the text and measures it in the font the frames are drawn in;
    /// frames run over statusBar, whose window's width sets the padding.
    /// A text that cannot scroll stands still in the status bar instead.
    /// Called again, it starts the new text over the same surface.
    void StartScroll(const std::string& statusText, QWidget* statusBar);

    /// Asks the thread to end; it leaves its loop at once. Any thread.
    void Terminate();

    /// True while a scrolling frame is drawn every turn.
    bool FReady() const;

    /// Frames drawn so far (for the tests and measurements).
    long framesDrawn() const { return framesDrawn_; }

    /// Pause between frames; 20 milliseconds.
    static constexpr int kFrameMilliseconds = 20;

  protected:
    void run() override;  // Execute

  private:
    Q_INVOKABLE void Tick();
    /// Hands the frame to the user-interface thread; with sleepOneTurn, the
    /// platform's blocking hand-over, its wait moved into the next turn.
    void Synchronize();
    bool sleepOneTurn();

    bool freeOnTerminate_;
    QPointer<QWidget> surface_;  ///< UI thread only
    QFont font_;                 ///< UI thread only
    long framesDrawn_ = 0;       ///< UI thread only

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool ready_ = false;            // guarded by mutex_
    bool terminated_ = false;       // guarded by mutex_
    bool framePending_ = false;     // guarded by mutex_
    bool waitingForFrame_ = false;  // guarded by mutex_
};

/// The running ticker of the main window; null when none runs.
extern TStatustxt* StatusTicker;

}  // namespace kelmora::ticker
