// The main window's pictures: the background tiled by the paint handler, the
// foreground shown keyed in FrontImage, and the one report of a picture that
// cannot be shown.
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "app/setup.h"
#include "app/ui/main_form.h"
#include "app/ui/main_pictures.h"
#include "platform/ui/message_box.h"

namespace kelmora::app {

PictureCache& TMainForm::pictureCache(bool background) {
    std::unique_ptr<PictureCache>& cache = background ? backPicture_ : frontPicture_;
    if (!cache) {
        cache = background ? std::make_unique<PictureCache>()
                           : std::make_unique<PictureCache>(keyedByBottomLeft);
    }
    return *cache;
}

PictureSource TMainForm::backSource() const {
    return PictureSource{FUseDefaultBack, FDefaultBackName, FBackFile};
}

PictureSource TMainForm::frontSource() const {
    return PictureSource{FUseDefaultFront, FDefaultFrontName, FFrontFile};
}

void TMainForm::ApplyFront() {
    FrontImage->setVisible(true);
    const auto note = [this](bool background) {
        return [this, background](const PictureSource& source, const QString& problem) {
            notePictureProblem(background, source, problem);
        };
    };
    FrontImage->setPixmap(pictureCache(false).picture(frontSource(), FResLib.get(), note(false)));
    // The background is read here too (the first paint then finds it ready),
    // so that one box names every picture that cannot be shown.
    pictureCache(true).picture(backSource(), FResLib.get(), note(true));
    showPictureProblems();
}

void TMainForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackground(painter);
    // What writers killed mid-write left in the settings folder and the
    // user's data folder goes once, after the first paint, which it never
    // delays.
    if (!sweptTemporaries_) {
        sweptTemporaries_ = true;
        QTimer::singleShot(0, this, [this] {
            removeStaleTemporaries(environment_.registry, environment_.userPlaylist);
        });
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
                                    backSource(), FResLib.get(),
                                    [this](const PictureSource& source, const QString& problem) {
                                        notePictureProblem(true, source, problem);
                                    });
    if (back.isNull() || back.width() <= 0 || back.height() <= 0) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    paintTiles(painter, back, rect());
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
