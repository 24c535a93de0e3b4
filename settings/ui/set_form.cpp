#include "settings/ui/set_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <cmath>
#include <vector>

#include "app/ui/main_form.h"
#include "app/ui/main_pictures.h"
#include "platform/resource_module.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scaling.h"
#include "print/preview_settings.h"

namespace kelmora::settings {
namespace {

using platform::MessageKind;
using platform::showMessage;

constexpr int kMusicTab = 2;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString pictureWhat(Picture picture) {
    return picture == Picture::Back ? QStringLiteral("背景图片") : QStringLiteral("前景图片");
}

}  // namespace

TfmSet::TfmSet(app::TMainForm* owner)
    : QDialog(owner), owner_(owner), registry_(owner->registryPath()) {
    createDesign();
    FormCreate();
    runOpeningSteps();
}

TfmSet::~TfmSet() = default;

void TfmSet::FormCreate() {
    scale_ = platform::screenScaleFactor(owner_);
    platform::scaleBy(this, scale_);
    setFixedSize(size());
}

// The opening steps: resource library, both pictures, the playlist, the border.
void TfmSet::runOpeningSteps() {
    QStringList problems;
    openingProblems_ = &problems;

    FResLib = owner_->FResLib.get();

    if (owner_->FUseDefaultBack) {
        // Ticking runs cbDefBackClick, which loads the default preview.
        cbDefBack->setChecked(true);
    } else {
        FChosenBack = owner_->FBackFile;
        showPicture(BackBmp, app::PictureSource{false, {}, FChosenBack},
                    pictureWhat(Picture::Back));
        bnBack->setEnabled(true);
        cbDefBack->setChecked(false);
    }
    if (owner_->FUseDefaultFront) {
        cbDefFront->setChecked(true);
    } else {
        FChosenFront = owner_->FFrontFile;
        showPicture(FrontBmp, app::PictureSource{false, {}, FChosenFront},
                    pictureWhat(Picture::Front));
        bnFront->setEnabled(true);
        cbDefFront->setChecked(false);
    }

    if (owner_->FHasWave || owner_->FHasMidi) {
        // Music off at start-up leaves the main window without a playlist:
        // the list then shows the stored one, which is what "生效" replaces.
        QStringList entries = owner_->FMusicList ? *owner_->FMusicList : QStringList();
        if (entries.isEmpty()) {
            for (const std::string& line : readStoredPlaylist(registry_)) {
                entries.append(fromUtf8(line));
            }
        }
        entries.removeAll(QString());
        lbMusic->addItems(entries);
    } else {
        PageControl1->setTabVisible(kMusicTab, false);
    }

    // The same reading as the preview's, so both show the same border.
    cbBorder->setCurrentIndex(
        print::readPreviewSettings(platform::RegIniFile(registry_, platform::kVorn20Key)).border);
    // A border is previewed with its horizontal strip.
    FBorderName = print::borderHName(cbBorder->currentIndex());
    showPicture(BorderBmp, app::PictureSource{true, FBorderName, {}}, QStringLiteral("花边预览"));
    connect(cbBorder, &QComboBox::currentIndexChanged, this, &TfmSet::cbBorderChange);

    PageControl1->setCurrentIndex(0);

    openingProblems_ = nullptr;
    problems.removeDuplicates();
    if (!problems.isEmpty()) {
        showMessage(owner_, problems.join(QLatin1Char('\n')), MessageKind::Warning);
    }
}

void TfmSet::report(const QString& problem) {
    if (openingProblems_ != nullptr) {
        openingProblems_->append(problem);
    } else {
        showMessage(this, problem, MessageKind::Warning);
    }
}

void TfmSet::setPreview(QLabel* preview, const QImage& image) {
    preview->setPixmap(QPixmap::fromImage(image));
    if (preview != FrontBmp) return;
    // The foreground preview sizes itself to its picture, which is shown at
    // its own size; the scroll box scrolls over it.
    const int margin = static_cast<int>(std::lround(2 * scale_));
    FrontBmp->setGeometry(margin, margin, image.width(), image.height());
    QWidget* contents = ScrollBox2->widget();
    contents->resize(image.width() + 2 * margin, image.height() + 2 * margin);
}

bool TfmSet::showPicture(QLabel* preview, const app::PictureSource& source, const QString& what) {
    const app::LoadedPicture loaded = app::loadPicture(source, FResLib);
    if (!loaded.image.isNull()) {
        setPreview(preview, loaded.image);
        return true;
    }
    preview->clear();
    if (source.fromLibrary && FResLib == nullptr) {
        // One line for every picture the missing library would have given.
        report(QStringLiteral("找不到资源文件：默认图片与花边预览无法显示。"));
    } else {
        const QString subject = source.fromLibrary
                                    ? QStringLiteral("“%1”").arg(fromUtf8(source.name))
                                    : QStringLiteral("（%1）").arg(fromUtf8(source.file));
        report(QStringLiteral("%1%2无法显示：%3。").arg(what, subject, loaded.problem));
    }
    return false;
}

void TfmSet::pickPicture(Picture picture) {
    opdFile.directory = fromUtf8((std::filesystem::path(owner_->FStartDir) / "Bmp").string());
    const QStringList chosen = platform::askOpenFiles(this, opdFile);
    if (chosen.isEmpty()) return;
    const std::string file = chosen.front().toStdString();
    // A file that is no bitmap is refused here, before it can reach the main
    // window: the preview keeps what it showed.
    const app::LoadedPicture loaded =
        app::loadPicture(app::PictureSource{false, {}, file}, FResLib);
    if (loaded.image.isNull()) {
        showMessage(this,
                    QStringLiteral("无法使用图片文件：%1\n%2，请另选一幅 BMP 位图。")
                        .arg(chosen.front(), loaded.problem),
                    MessageKind::Warning);
        return;
    }
    (picture == Picture::Back ? FChosenBack : FChosenFront) = file;
    setPreview(picture == Picture::Back ? BackBmp : FrontBmp, loaded.image);
}

void TfmSet::bnBackClick() {
    pickPicture(Picture::Back);
}

void TfmSet::bnFrontClick() {
    pickPicture(Picture::Front);
}

void TfmSet::defaultTicked(Picture picture) {
    const bool back = picture == Picture::Back;
    QCheckBox* box = back ? cbDefBack : cbDefFront;
    QPushButton* pick = back ? bnBack : bnFront;
    pick->setEnabled(!box->isChecked());
    if (!box->isChecked()) return;  // the preview and the chosen file stay
    std::string& name = back ? owner_->FDefaultBackName : owner_->FDefaultFrontName;
    name = readDefaultPictureName(registry_, picture);
    showPicture(back ? BackBmp : FrontBmp, app::PictureSource{true, name, {}},
                pictureWhat(picture));
}

void TfmSet::cbDefBackClick() {
    defaultTicked(Picture::Back);
}

void TfmSet::cbDefFrontClick() {
    defaultTicked(Picture::Front);
}

void TfmSet::applyPicture(Picture picture) {
    const bool back = picture == Picture::Back;
    const PictureChoice choice = pictureToApply((back ? cbDefBack : cbDefFront)->isChecked(),
                                                back ? FChosenBack : FChosenFront);
    // The file may have gone since it was chosen: the main window is only
    // ever given a picture it can paint.
    if (!choice.useDefault) {
        const app::LoadedPicture loaded =
            app::loadPicture(app::PictureSource{false, {}, choice.file}, FResLib);
        if (loaded.image.isNull()) {
            showMessage(this,
                        QStringLiteral("%1（%2）%3，主窗口的图片保持不变。")
                            .arg(pictureWhat(picture), fromUtf8(choice.file), loaded.problem),
                        MessageKind::Warning);
            return;
        }
    }
    (back ? owner_->FUseDefaultBack : owner_->FUseDefaultFront) = choice.useDefault;
    (back ? owner_->FBackFile : owner_->FFrontFile) = choice.file;
    if (choice.useDefault) {
        (back ? owner_->FDefaultBackName : owner_->FDefaultFrontName) =
            readDefaultPictureName(registry_, picture);
    }
}

void TfmSet::Button2Click() {
    applyPicture(Picture::Back);
    owner_->update();
}

void TfmSet::Button7Click() {
    applyPicture(Picture::Front);
    owner_->ApplyFront();
}

void TfmSet::Button5Click() {
    odMusic.directory = fromUtf8((std::filesystem::path(owner_->FStartDir) / "Music").string());
    lbMusic->addItems(platform::askOpenFiles(this, odMusic));
}

void TfmSet::Button6Click() {
    lbMusic->clear();
}

void TfmSet::Button1Click() {
    QStringList entries;
    std::vector<std::string> lines;
    for (int row = 0; row < lbMusic->count(); ++row) {
        entries.append(lbMusic->item(row)->text());
        lines.push_back(entries.back().toStdString());
    }
    const std::string problem = savePlaylist(registry_, lines);
    if (!problem.empty()) {
        showMessage(this, fromUtf8(problem), MessageKind::Warning);
        return;
    }
    *owner_->FMusicList = entries;
    owner_->FMusicIndex = 0;
    if (entries.isEmpty()) {
        owner_->StopMusic();
        showMessage(this, QStringLiteral("播放列表已清空，不再播放音乐。"));
        return;
    }
    owner_->PlayNext();
}

void TfmSet::cbBorderChange() {
    const int index = cbBorder->currentIndex();
    if (index < 0) return;
    FBorderName = print::borderHName(index);
    showPicture(BorderBmp, app::PictureSource{true, FBorderName, {}}, QStringLiteral("花边预览"));
}

void TfmSet::Button10Click() {
    if (const std::string problem = writeBorder(registry_, cbBorder->currentIndex());
        !problem.empty()) {
        showMessage(this, QStringLiteral("无法保存花边设置。\n%1").arg(fromUtf8(problem)),
                    MessageKind::Warning);
    }
}

}  // namespace kelmora::settings
