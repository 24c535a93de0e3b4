// The settings dialog: the main window's background and foreground pictures
// (a file, or the default picture of the resource library), the playlist, and
// the page border of the printed page. Pictures and playlist take effect on
// the main window at once; the border is written to the settings store.
//
// Choices of this dialog where the design leaves things open or would go wrong:
// - Pictures are bitmaps only: the file dialog offers "Bitmaps (*.bmp)", and a
//   picked file that does not load as a bitmap (a metafile, a damaged file) is
//   refused with a message; the preview keeps what it showed. "生效" checks the
//   file again, so the main window is never given a picture it cannot paint.
// - A stored picture that cannot be loaded, or a missing resource library,
//   leaves its preview empty and is named in one message: the dialog opens
//   all the same, so the picture can be replaced.
// - The border box offers its six items and takes no typed text.
// - The music tab shows only with a wave or MIDI device. Its list shows the
//   main window's playlist, or, when music was off at start-up and none was
//   loaded, the stored one that "生效" would replace.
// - Music "生效" writes the file the start-up reads (named by "MusicList"),
//   whole or not at all; a failed write is reported and changes nothing. An
//   empty list is written, silences the music and says so in one message.
// - The display tab ("显示") shows the script the program shows now. Its
//   "生效" changes the main window, its status text and the dialog at once
//   (windows open keep theirs) and stores the choice as "Frame"/"Script";
//   a script whose data is missing is said in one message by the main
//   window, stays unchosen and is not stored. The three choices read in
//   their own script whatever is shown ("简体" stays 简体).
#pragma once

#include <QDialog>
#include <QStringList>
#include <filesystem>
#include <string>

#include "platform/ui/open_dialog.h"
#include "platform/ui/pictures.h"
#include "settings/settings_store_access.h"
#include "settings/ui/settings_target.h"

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::settings {

class TfmSet : public QDialog {
    Q_OBJECT
  public:
    /// The dialog's components, by their design names.
    struct Ui {
        QTabWidget* PageControl1 = nullptr;
        QWidget* TabSheet1 = nullptr;  ///< " 背 景  "
        QScrollArea* ScrollBox1 = nullptr;
        QLabel* BackBmp = nullptr;
        QPushButton* bnBack = nullptr;   ///< 选取
        QPushButton* Button2 = nullptr;  ///< 生效
        QPushButton* Button3 = nullptr;  ///< 返回
        QCheckBox* cbDefBack = nullptr;
        QWidget* TabSheet2 = nullptr;  ///< " 前 景  "
        QScrollArea* ScrollBox2 = nullptr;
        QLabel* FrontBmp = nullptr;
        QPushButton* bnFront = nullptr;  ///< 选取
        QPushButton* Button7 = nullptr;  ///< 生效
        QPushButton* Button4 = nullptr;  ///< 返回
        QCheckBox* cbDefFront = nullptr;
        QWidget* TabSheet3 = nullptr;  ///< " 音 乐  "
        QListWidget* lbMusic = nullptr;
        QPushButton* Button5 = nullptr;  ///< 选取
        QPushButton* Button6 = nullptr;  ///< 清除
        QPushButton* Button1 = nullptr;  ///< 生效
        QPushButton* Button8 = nullptr;  ///< 返回
        QWidget* TabSheet4 = nullptr;    ///< " 花 边  "
        QComboBox* cbBorder = nullptr;   ///< only its six items can be chosen
        QLabel* BorderBmp = nullptr;
        QPushButton* Button10 = nullptr;  ///< 生效
        QPushButton* Button9 = nullptr;   ///< 返回
        QWidget* TabSheet5 = nullptr;     ///< " 显 示  "
        QRadioButton* rbHans = nullptr;   ///< 简体
        QRadioButton* rbTw = nullptr;     ///< 繁體（台灣）
        QRadioButton* rbHk = nullptr;     ///< 繁體（香港）
        QPushButton* Button11 = nullptr;  ///< 生效
        QPushButton* Button12 = nullptr;  ///< 返回
    };

    /// Runs the opening steps on target's current pictures and music, over
    /// parent. Pictures that cannot be loaded leave their preview empty and
    /// are reported in one message; the dialog opens all the same, so they
    /// can be replaced.
    TfmSet(SettingsTarget& target, QWidget* parent);
    ~TfmSet() override;

    const Ui& widgets() const { return ui; }

    // Members, in the order of the design.
    const platform::ResourceModule* FResLib() const { return target_.resourceLibrary(); }
    const std::string& FChosenBack() const { return chosenBack_; }    ///< UTF-8 path
    const std::string& FChosenFront() const { return chosenFront_; }  ///< UTF-8 path
    const std::string& FBorderName() const { return borderName_; }

    /// The file dialogs' requests, as the design sets them up.
    platform::OpenDialogRequest opdFile;
    platform::OpenDialogRequest odMusic;

  public slots:
    void bnBackClick();
    void cbDefBackClick();
    void Button2Click();
    void bnFrontClick();
    void cbDefFrontClick();
    void Button7Click();
    void Button5Click();
    void Button6Click();
    void Button1Click();
    void cbBorderChange();
    void Button10Click();
    void Button11Click();

  private:
    void createDesign();
    QWidget* createBackTab();
    QWidget* createFrontTab();
    QWidget* createMusicTab();
    QWidget* createBorderTab();
    QWidget* createScriptTab();
    void FormCreate();
    void runOpeningSteps();
    void report(const QString& problem);
    bool showPicture(QLabel* preview, const platform::PictureSource& source, const QString& what);
    void setPreview(QLabel* preview, const QImage& image);
    void pickPicture(Picture picture);
    void defaultTicked(Picture picture);
    void applyPicture(Picture picture);
    void applyPlaylist();
    /// Checks the choice of script and shows the dialog in the one shown now.
    void showScript(script::Script shown);

    Ui ui;
    SettingsTarget& target_;
    std::filesystem::path registry_;
    std::string chosenBack_;
    std::string chosenFront_;
    std::string borderName_;
    double scale_ = 1.0;
    /// While the dialog opens, problems are gathered here and shown once.
    QStringList* openingProblems_ = nullptr;
};

}  // namespace kelmora::settings
