/*
 * Runs the settings dialog against a SettingsTarget, which supplies the pictures, playlist,
 * script, resource library and the settings store path. Construction builds the widgets, scales
 * them, then runs the opening steps. While those steps run, report() gathers problems in
 * openingProblems_ so they can be shown in one message. Click slots wrap their work in
 * reportingErrors. Pictures and the playlist go to the target, and the border and script go to the
 * store through the settings_store_access functions. chosenBack_ and chosenFront_ hold the last
 * file that loaded for each picture, and that file is loaded again when it is applied.
 */
#include "settings/ui/set_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <cmath>
#include <vector>

#include "platform/resource_module.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scaling.h"
#include "platform/ui/script_widgets.h"
#include "print/preview_settings.h"

namespace kelmora::settings {
namespace {

using platform::MessageKind;
using platform::showMessage;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString pictureWhat(Picture picture) {
    return picture == Picture::Back ? QStringLiteral("背景图片") : QStringLiteral("前景图片");
}

}  // namespace

TfmSet::TfmSet(SettingsTarget& target, QWidget* parent)
    : QDialog(parent), target_(target), registry_(target.settingsStore()) {
    // Order matters: FormCreate scales the widgets that createDesign made and fixes that size, and
    // the opening steps need the ui pointers already filled.
    createDesign();
    FormCreate();
    runOpeningSteps();
}

TfmSet::~TfmSet() = default;

void TfmSet::FormCreate() {
    scale_ = platform::screenScaleFactor(parentWidget());
    platform::scaleBy(this, scale_);
    setFixedSize(size());
}

// The opening steps: resource library, both pictures, the playlist, the border.
void TfmSet::runOpeningSteps() {
    QStringList problems;
    // Points at a local list: from here on report() appends to it instead of opening a message
    // box.
    openingProblems_ = &problems;

    for (const Picture which : {Picture::Back, Picture::Front}) {
        const bool back = which == Picture::Back;
        const platform::PictureSource shown = target_.picture(which);
        if (shown.fromLibrary) {
            // Ticking runs cbDefBackClick, which loads the default preview.
            (back ? ui.cbDefBack : ui.cbDefFront)->setChecked(true);
        } else {
            (back ? chosenBack_ : chosenFront_) = shown.file;
            // A picture from a file is previewed directly and remembered as the chosen file, so
            // "生效" without a new pick keeps it.
            showPicture(back ? ui.BackBmp : ui.FrontBmp,
                        platform::PictureSource{false, {}, shown.file}, pictureWhat(which));
            (back ? ui.bnBack : ui.bnFront)->setEnabled(true);
            (back ? ui.cbDefBack : ui.cbDefFront)->setChecked(false);
        }
    }

    if (target_.hasSoundDevice()) {
        // Music off at start-up leaves the main window without a playlist:
        // the list then shows the stored one, which is what "生效" replaces.
        std::vector<std::string> entries = target_.playlist();
        if (entries.empty()) entries = readStoredPlaylist(registry_);
        for (const std::string& entry : entries) {
            // Blank entries are skipped rather than shown as empty rows.
            if (!entry.empty()) ui.lbMusic->addItem(fromUtf8(entry));
        }
    } else {
        // Without a sound device the music tab is hidden, and no playlist is read.
        ui.PageControl1->setTabVisible(ui.PageControl1->indexOf(ui.TabSheet3), false);
    }

    // The same reading as the preview's, so both show the same border.
    ui.cbBorder->setCurrentIndex(
        print::readPreviewSettings(platform::RegIniFile(registry_, platform::kVorn20Key)).border);
    // A border is previewed with its horizontal strip.
    borderName_ = print::borderHName(ui.cbBorder->currentIndex());
    showPicture(ui.BorderBmp, platform::PictureSource{true, borderName_, {}},
                QStringLiteral("花边预览"));
    // Connected only after the index is set, so the initial setCurrentIndex does not also run
    // cbBorderChange; the preview was already drawn just above.
    connect(ui.cbBorder, &QComboBox::currentIndexChanged, this, &TfmSet::cbBorderChange);

    showScript(target_.shownScript().script());

    ui.PageControl1->setCurrentIndex(0);

    // Cleared before `problems` goes out of scope, so later reports open their own message box.
    openingProblems_ = nullptr;
    // A missing library gives the same line for each default picture and the border; it is shown
    // once.
    problems.removeDuplicates();
    if (!problems.isEmpty()) {
        // Shown over the parent, since the dialog itself is still being constructed.
        showMessage(parentWidget(), problems.join(QLatin1Char('\n')), MessageKind::Warning);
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
    // Only the foreground preview is resized; the other previews just get the new pixmap.
    if (preview != ui.FrontBmp) return;
    // The foreground preview sizes itself to its picture, which is shown at
    // its own size; the scroll box scrolls over it.
    const int margin = static_cast<int>(std::lround(2 * scale_));
    ui.FrontBmp->setGeometry(margin, margin, image.width(), image.height());
    QWidget* contents = ui.ScrollBox2->widget();
    contents->resize(image.width() + 2 * margin, image.height() + 2 * margin);
}

bool TfmSet::showPicture(QLabel* preview, const platform::PictureSource& source,
                         const QString& what) {
    const platform::LoadedPicture loaded = platform::loadPicture(source, FResLib());
    if (!loaded.image.isNull()) {
        setPreview(preview, loaded.image);
        return true;
    }
    preview->clear();
    // Any library picture fails while there is no library, so the cause is named instead of each
    // picture.
    if (source.fromLibrary && FResLib() == nullptr) {
        // One line for every picture the missing library would have given.
        report(QStringLiteral("找不到资源文件：默认图片与花边预览无法显示。"));
    } else {
        // A library picture is named by its resource name in quotes, a file by its path in
        // parentheses.
        const QString subject = source.fromLibrary
                                    ? QStringLiteral("“%1”").arg(fromUtf8(source.name))
                                    : QStringLiteral("（%1）").arg(fromUtf8(source.file));
        report(QStringLiteral("%1%2无法显示：%3。").arg(what, subject, loaded.problem));
    }
    return false;
}

void TfmSet::pickPicture(Picture picture) {
    // The start folder is reset to the data folder's Bmp each time.
    opdFile.directory = fromUtf8((target_.dataFolder() / "Bmp").string());
    const QStringList chosen = platform::askOpenFiles(this, opdFile);
    // Cancelling leaves the preview and the chosen file as they were.
    if (chosen.isEmpty()) return;
    // Only the first selected file is used.
    const std::string file = chosen.front().toStdString();
    // A file that is no bitmap is refused here, before it can reach the main
    // window: the preview keeps what it showed.
    const platform::LoadedPicture loaded =
        platform::loadPicture(platform::PictureSource{false, {}, file}, FResLib());
    if (loaded.image.isNull()) {
        showMessage(this,
                    QStringLiteral("无法使用图片文件：%1\n%2，请另选一幅 BMP 位图。")
                        .arg(chosen.front(), loaded.problem),
                    MessageKind::Warning);
        return;
    }
    (picture == Picture::Back ? chosenBack_ : chosenFront_) = file;
    setPreview(picture == Picture::Back ? ui.BackBmp : ui.FrontBmp, loaded.image);
}

void TfmSet::bnBackClick() {
    platform::reportingErrors(this, [this] { pickPicture(Picture::Back); });
}

void TfmSet::bnFrontClick() {
    platform::reportingErrors(this, [this] { pickPicture(Picture::Front); });
}

void TfmSet::defaultTicked(Picture picture) {
    const bool back = picture == Picture::Back;
    QCheckBox* box = back ? ui.cbDefBack : ui.cbDefFront;
    QPushButton* pick = back ? ui.bnBack : ui.bnFront;
    // The pick button is usable only while the default is unticked.
    pick->setEnabled(!box->isChecked());
    if (!box->isChecked()) return;  // the preview and the chosen file stay
    const std::string name = readDefaultPictureName(registry_, picture);
    // On each tick the target gets the name read from the store again.
    target_.setDefaultPictureName(picture, name);
    showPicture(back ? ui.BackBmp : ui.FrontBmp, platform::PictureSource{true, name, {}},
                pictureWhat(picture));
}

void TfmSet::cbDefBackClick() {
    platform::reportingErrors(this, [this] { defaultTicked(Picture::Back); });
}

void TfmSet::cbDefFrontClick() {
    platform::reportingErrors(this, [this] { defaultTicked(Picture::Front); });
}

void TfmSet::applyPicture(Picture picture) {
    const bool back = picture == Picture::Back;
    const PictureChoice choice = pictureToApply((back ? ui.cbDefBack : ui.cbDefFront)->isChecked(),
                                                back ? chosenBack_ : chosenFront_);
    // The file may have gone since it was chosen: the main window is only
    // ever given a picture it can paint.
    if (!choice.useDefault) {
        const platform::LoadedPicture loaded =
            platform::loadPicture(platform::PictureSource{false, {}, choice.file}, FResLib());
        if (loaded.image.isNull()) {
            showMessage(this,
                        QStringLiteral("%1（%2）%3，主窗口的图片保持不变。")
                            .arg(pictureWhat(picture), fromUtf8(choice.file), loaded.problem),
                        MessageKind::Warning);
            return;
        }
    }
    // The default's name is read from the store again at apply time, not taken from the opening
    // steps.
    target_.applyPicture(
        picture, choice.useDefault
                     ? platform::PictureSource{true, readDefaultPictureName(registry_, picture), {}}
                     : platform::PictureSource{false, {}, choice.file});
}

void TfmSet::Button2Click() {
    platform::reportingErrors(this, [this] { applyPicture(Picture::Back); });
}

void TfmSet::Button7Click() {
    platform::reportingErrors(this, [this] { applyPicture(Picture::Front); });
}

void TfmSet::Button5Click() {
    odMusic.directory = fromUtf8((target_.dataFolder() / "Music").string());
    // Every selected file is appended; a cancelled dialog adds nothing, and duplicates are kept.
    ui.lbMusic->addItems(platform::askOpenFiles(this, odMusic));
}

void TfmSet::Button6Click() {
    // Only the list is cleared; nothing is saved until the music "生效".
    ui.lbMusic->clear();
}

void TfmSet::Button1Click() {
    platform::reportingErrors(this, [this] { applyPlaylist(); });
}

void TfmSet::applyPlaylist() {
    std::vector<std::string> entries;
    for (int row = 0; row < ui.lbMusic->count(); ++row) {
        entries.push_back(ui.lbMusic->item(row)->text().toStdString());
    }
    // The file is written first; the target gets the new list only if that write succeeded.
    const std::string problem = savePlaylist(registry_, entries);
    if (!problem.empty()) {
        showMessage(this, fromUtf8(problem), MessageKind::Warning);
        return;
    }
    target_.applyPlaylist(entries);
    // An empty list is still applied, and the user is told the music stops.
    if (entries.empty()) showMessage(this, QStringLiteral("播放列表已清空，不再播放音乐。"));
}

void TfmSet::cbBorderChange() {
    platform::reportingErrors(this, [this] {
        const int index = ui.cbBorder->currentIndex();
        // The index is -1 when the box has no current item; there is no border to preview then.
        if (index < 0) return;
        borderName_ = print::borderHName(index);
        showPicture(ui.BorderBmp, platform::PictureSource{true, borderName_, {}},
                    QStringLiteral("花边预览"));
    });
}

void TfmSet::showScript(script::Script shown) {
    (shown == script::Script::Tw   ? ui.rbTw
     : shown == script::Script::Hk ? ui.rbHk
                                   : ui.rbHans)
        ->setChecked(true);
    // The dialog's texts follow the target's shown script, which may differ from the radio button
    // that was asked for.
    platform::showInScript(this, target_.shownScript());
}

void TfmSet::Button11Click() {
    platform::reportingErrors(this, [this] {
        const script::Script chosen = ui.rbTw->isChecked()   ? script::Script::Tw
                                      : ui.rbHk->isChecked() ? script::Script::Hk
                                                             : script::Script::Hans;
        // The owner returns the script it actually shows, which is compared with the one that was
        // chosen.
        const script::Script shown = target_.applyScript(chosen).script();
        showScript(shown);
        // A script that cannot be shown (its data missing, said by the
        // owner) is not stored.
        if (shown != chosen) return;
        if (const std::string problem = writeScript(registry_, chosen); !problem.empty()) {
            showMessage(this, QStringLiteral("无法保存显示设置。\n%1").arg(fromUtf8(problem)),
                        MessageKind::Warning);
        }
    });
}

void TfmSet::Button10Click() {
    platform::reportingErrors(this, [this] {
        // Only the store is written; the border in the preview reads it from there.
        if (const std::string problem = writeBorder(registry_, ui.cbBorder->currentIndex());
            !problem.empty()) {
            showMessage(this, QStringLiteral("无法保存花边设置。\n%1").arg(fromUtf8(problem)),
                        MessageKind::Warning);
        }
    });
}

}  // namespace kelmora::settings
