// The main window's pictures: the background tiled by the paint handler, the
// foreground shown keyed in FrontImage, the settings dialog's changes to them,
// and the one report of a picture that cannot be shown.
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "app/setup.h"
#include "app/ui/main_form.h"
#include "platform/keyed_image.h"
#include "platform/ui/message_box.h"

namespace kelmora::app {

using platform::PictureSource;
using settings::Picture;

platform::PictureCache& TMainForm::pictureCache(bool background) {
    std::unique_ptr<platform::PictureCache>& cache = background ? backPicture_ : frontPicture_;
    if (!cache) {
        cache = background ? std::make_unique<platform::PictureCache>()
                           : std::make_unique<platform::PictureCache>(platform::keyedByBottomLeft);
    }
    return *cache;
}

PictureSource TMainForm::picture(Picture which) const {
    return which == Picture::Back ? PictureSource{FUseDefaultBack, FDefaultBackName, FBackFile}
                                  : PictureSource{FUseDefaultFront, FDefaultFrontName, FFrontFile};
}

void TMainForm::setDefaultPictureName(Picture which, const std::string& name) {
    (which == Picture::Back ? FDefaultBackName : FDefaultFrontName) = name;
}

void TMainForm::applyPicture(Picture which, const PictureSource& source) {
    const bool back = which == Picture::Back;
    (back ? FUseDefaultBack : FUseDefaultFront) = source.fromLibrary;
    (back ? FBackFile : FFrontFile) = source.fromLibrary ? std::string() : source.file;
    if (source.fromLibrary) (back ? FDefaultBackName : FDefaultFrontName) = source.name;
    if (back) {
        update();
    } else {
        ApplyFront();
    }
}

void TMainForm::ApplyFront() {
    ui.FrontImage->setVisible(true);
    const auto note = [this](bool background) {
        return [this, background](const PictureSource& source, const QString& problem) {
            notePictureProblem(background, source, problem);
        };
    };
    ui.FrontImage->setPixmap(
        pictureCache(false).picture(picture(Picture::Front), FResLib.get(), note(false)));
    // The background is read here too (the first paint then finds it ready),
    // so that one box names every picture that cannot be shown.
    pictureCache(true).picture(picture(Picture::Back), FResLib.get(), note(true));
    showPictureProblems();
}

void TMainForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackground(painter);
    // Once, after the first paint, which none of it delays: the status text
    // starts moving (measuring it loads the ticker's font, which the first
    // frame, an empty status bar, does not need; a stored script starts it
    // itself, in its own characters); what writers killed mid-write left in
    // the settings folder and the user's data folder goes; the sound back end
    // is loaded and a result window prepared off screen, neither at once,
    // since the X server needs the CPU to put the frame on the screen.
    if (!painted_) {
        painted_ = true;
        if (!storedScript_) QTimer::singleShot(0, this, &TMainForm::StartScroll);
        QTimer::singleShot(0, this, [this] {
            removeStaleTemporaries(environment_.registry, environment_.userPlaylist);
        });
        if (soundStart_) QTimer::singleShot(kSoundAfterPaint, this, &TMainForm::startSound);
        QTimer::singleShot(kPrepareResultAfterPaint, this, &TMainForm::prepareResultWindow);
    }
    // The stored script is loaded after the first paint, which OpenCC's
    // loading never delays.
    if (storedScript_) {
        QTimer::singleShot(0, this, [this, script = *storedScript_] { applyScript(script); });
        storedScript_.reset();
    }
    // A box must not open inside a paint: it is shown once the paint is over.
    if (!pictureProblems_.isEmpty() && !pictureProblemsPending_) {
        pictureProblemsPending_ = true;
        QTimer::singleShot(0, this, [this] {
            pictureProblemsPending_ = false;
            showPictureProblems();
        });
    }
}

void TMainForm::PaintBackground(QPainter& painter) {
    // Once closing has released the library, the last picture stays.
    const QPixmap& back = closed_
                              ? pictureCache(true).current()
                              : pictureCache(true).picture(
                                    picture(Picture::Back), FResLib.get(),
                                    [this](const PictureSource& source, const QString& problem) {
                                        notePictureProblem(true, source, problem);
                                    });
    if (back.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Tiles from the top-left corner of the window, unscaled; the last column
    // and row are cut at the edges.
    painter.drawTiledPixmap(rect(), back);
}

// HookWndProc's one rule that Qt still needs: the tiles hang from the
// top-left corner of the window, so contents scrolled by a gesture are
// repainted whole rather than shifted with their old tiles.
bool TMainForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Scroll) update();
    return handled;
}

void TMainForm::notePictureProblem(bool background, const PictureSource& source,
                                   const QString& problem) {
    const QString where = source.fromLibrary
                              ? QStringLiteral("资源“%1”").arg(QString::fromUtf8(source.name))
                              : QStringLiteral("文件“%1”").arg(QString::fromUtf8(source.file));
    pictureProblems_ << (background ? QStringLiteral("无法显示背景图片，%1：%2。窗口改用纯色背景。")
                                    : QStringLiteral("无法显示前景图片，%1：%2。"))
                            .arg(where, problem);
}

void TMainForm::showPictureProblems() {
    if (pictureProblems_.isEmpty()) return;
    const QString text = pictureProblems_.join(QStringLiteral("\n"));
    pictureProblems_.clear();
    platform::showMessage(this, text, platform::MessageKind::Warning);
}

}  // namespace kelmora::app
