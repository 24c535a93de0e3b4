// The settings dialog's design at 420 × 233 before scaling: five tabs, each
// with its preview or list on the left and its buttons in a column on the
// right, at the positions of the window design. A further tab is a row of
// the tab table and a function that builds its page.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <array>
#include <utility>

#include "platform/ui/fonts.h"
#include "platform/ui/script_widgets.h"
#include "print/preview_settings.h"
#include "settings/ui/set_form.h"

namespace kelmora::settings {
namespace {

// The framework's default button and check box sizes.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Six captions, one per border, in the order the combo box lists them; the static_assert below
// ties their count to print::kBorderCount, so a change in that count fails to compile until the
// captions match it.
constexpr std::array kBorderCaptions{"花边一", "花边二", "花边三", "花边四", "花边五", "花边六"};
static_assert(kBorderCaptions.size() == print::kBorderCount, "one caption per border");

// Makes a fixed-size button at (x, y) in parent's coordinates. Auto-default is off, so a button
// that takes the focus does not become the dialog's default and Enter does not press it.
QPushButton* button(QWidget* parent, const QString& caption, int x, int y) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setGeometry(x, y, kButtonWidth, kButtonHeight);
    return b;
}

// Every check box gets the same caption "使用默认" and a 97 × 17 box; only its position differs
// between pages.
QCheckBox* checkBox(QWidget* parent, int x, int y) {
    auto* box = new QCheckBox(QStringLiteral("使用默认"), parent);
    box->setGeometry(x, y, 97, 17);
    return box;
}

// A sunken scroll box whose contents keep their own size.
QScrollArea* scrollBox(QWidget* parent, QRect geometry) {
    auto* box = new QScrollArea(parent);
    box->setGeometry(geometry);
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    // With widgetResizable off, the inner widget is not stretched to the viewport. A picture
    // larger than the box scrolls instead of being squeezed, and each caller must size the inner
    // widget itself.
    box->setWidgetResizable(false);
    // The empty inner widget belongs to the scroll area; the page builders put their picture
    // labels on it through widget().
    box->setWidget(new QWidget);
    return box;
}

}  // namespace

// Builds the whole dialog in three steps: window properties and size, then each tab page in table
// order, then the signal connections. The connections must come last because they read the ui
// pointers that the page builders fill in.
void TfmSet::createDesign() {
    setWindowTitle(QStringLiteral("设置"));
    // Only a title and a close button are requested, with no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 13));
    resize(420, 233);

    ui.PageControl1 = new QTabWidget(this);
    // The tab widget fills the whole 420 × 233 client area, so the coordinates in the page
    // builders are relative to the tab pane.
    ui.PageControl1->setGeometry(0, 0, 420, 233);
    // The tabs in their order; a tab is a page built by its own function.
    struct Tab {
        // A pointer to the Ui member that receives the page, so the loop stores each page without
        // naming its field.
        QWidget* Ui::*sheet;
        const char* caption;
        // The page builder, called on this; besides returning the page, it fills that page's own
        // ui fields.
        QWidget* (TfmSet::*create)();
    };
    const Tab tabs[] = {
        {&Ui::TabSheet1, " 背 景  ", &TfmSet::createBackTab},
        {&Ui::TabSheet2, " 前 景  ", &TfmSet::createFrontTab},
        {&Ui::TabSheet3, " 音 乐  ", &TfmSet::createMusicTab},
        {&Ui::TabSheet4, " 花 边  ", &TfmSet::createBorderTab},
        {&Ui::TabSheet5, " 显 示  ", &TfmSet::createScriptTab},
    };
    for (const Tab& tab : tabs) {
        // The page is stored in its Ui member before addTab, so the member is already set when the
        // tab widget takes the page.
        ui.*tab.sheet = (this->*tab.create)();
        ui.PageControl1->addTab(ui.*tab.sheet, platform::designCaption(tab.caption));
    }

    // Each connection uses a pointer that a page builder set above; a builder that stopped
    // creating its widget would leave a null sender here.
    connect(ui.bnBack, &QPushButton::clicked, this, &TfmSet::bnBackClick);
    // toggled, not clicked: the handler also runs when setChecked changes the box from code, not
    // only on a user's click.
    connect(ui.cbDefBack, &QCheckBox::toggled, this, &TfmSet::cbDefBackClick);
    connect(ui.Button2, &QPushButton::clicked, this, &TfmSet::Button2Click);
    connect(ui.bnFront, &QPushButton::clicked, this, &TfmSet::bnFrontClick);
    connect(ui.cbDefFront, &QCheckBox::toggled, this, &TfmSet::cbDefFrontClick);
    connect(ui.Button7, &QPushButton::clicked, this, &TfmSet::Button7Click);
    connect(ui.Button5, &QPushButton::clicked, this, &TfmSet::Button5Click);
    connect(ui.Button6, &QPushButton::clicked, this, &TfmSet::Button6Click);
    connect(ui.Button1, &QPushButton::clicked, this, &TfmSet::Button1Click);
    connect(ui.Button10, &QPushButton::clicked, this, &TfmSet::Button10Click);
    connect(ui.Button11, &QPushButton::clicked, this, &TfmSet::Button11Click);
    // Every "返回" closes with the cancel result; nothing applied is undone.
    for (QPushButton* back : {ui.Button3, ui.Button4, ui.Button8, ui.Button9, ui.Button12}) {
        connect(back, &QPushButton::clicked, this, &QDialog::reject);
    }
}

// Background page: the preview sits in a scroll box on the left, and 选取, 生效, 返回 and the default
// box stand in a column at x = 312. The page also sets the bitmap file dialog's filter.
QWidget* TfmSet::createBackTab() {
    auto* sheet = new QWidget;
    ui.ScrollBox1 = scrollBox(sheet, QRect(2, 0, 289, 199));
    // The inner widget is sized to the label's offset plus its size, 28 + 139 by 24 + 129 = 167 ×
    // 153, so the whole preview is inside the scrollable contents.
    ui.ScrollBox1->widget()->resize(28 + 139, 24 + 129);
    ui.BackBmp = new QLabel(ui.ScrollBox1->widget());
    ui.BackBmp->setGeometry(28, 24, 139, 129);
    ui.BackBmp->setAlignment(Qt::AlignCenter);
    ui.bnBack = button(sheet, QStringLiteral("选取"), 312, 6);
    ui.Button2 = button(sheet, QStringLiteral("生效"), 312, 32);
    ui.Button3 = button(sheet, QStringLiteral("返回"), 312, 60);
    ui.cbDefBack = checkBox(sheet, 312, 102);
    // The file dialog offers only .bmp files, with bmp as its default suffix.
    opdFile.filters = {QStringLiteral("Bitmaps (*.bmp)")};
    opdFile.defaultSuffix = QStringLiteral("bmp");
    return sheet;
}

// Unlike the background page, this page neither resizes the inner widget nor sizes the label (it
// is only moved), so their sizes are left to the code that later sets the picture.
QWidget* TfmSet::createFrontTab() {
    auto* sheet = new QWidget;
    ui.ScrollBox2 = scrollBox(sheet, QRect(2, 2, 287, 199));
    ui.FrontBmp = new QLabel(ui.ScrollBox2->widget());
    ui.FrontBmp->move(2, 2);
    ui.bnFront = button(sheet, QStringLiteral("选取"), 314, 6);
    ui.Button7 = button(sheet, QStringLiteral("生效"), 314, 32);
    ui.Button4 = button(sheet, QStringLiteral("返回"), 314, 58);
    ui.cbDefFront = checkBox(sheet, 314, 100);
    return sheet;
}

// Music page: the playlist is on the left, and four buttons are spaced 26 apart at x = 322. The
// music file dialog offers MIDI or WAV files, with mid as its default suffix and multiple set.
QWidget* TfmSet::createMusicTab() {
    auto* sheet = new QWidget;
    ui.lbMusic = new QListWidget(sheet);
    ui.lbMusic->setGeometry(2, 2, 277, 203);
    ui.Button5 = button(sheet, QStringLiteral("选取"), 322, 6);
    ui.Button6 = button(sheet, QStringLiteral("清除"), 322, 32);
    ui.Button1 = button(sheet, QStringLiteral("生效"), 322, 58);
    ui.Button8 = button(sheet, QStringLiteral("返回"), 322, 84);
    odMusic.filters = {QStringLiteral("Midi (*.mid)"), QStringLiteral("Wav (*.wav)")};
    odMusic.defaultSuffix = QStringLiteral("mid");
    odMusic.multiple = true;
    return sheet;
}

QWidget* TfmSet::createBorderTab() {
    auto* sheet = new QWidget;
    ui.cbBorder = new QComboBox(sheet);
    ui.cbBorder->setGeometry(20, 20, 145, 21);
    // Not editable: only the six borders the library has can be chosen.
    ui.cbBorder->setEditable(false);
    // Items are added in kBorderCaptions order, so a combo index equals the caption's position in
    // that array.
    for (const char* caption : kBorderCaptions) ui.cbBorder->addItem(QString::fromUtf8(caption));
    ui.BorderBmp = new QLabel(sheet);
    // A 337 × 33 strip under the combo box, aligned to its top-left corner.
    ui.BorderBmp->setGeometry(8, 140, 337, 33);
    ui.BorderBmp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.Button10 = button(sheet, QStringLiteral("生效"), 316, 12);
    ui.Button9 = button(sheet, QStringLiteral("返回"), 316, 40);
    return sheet;
}

QWidget* TfmSet::createScriptTab() {
    auto* sheet = new QWidget;
    // The names of the scripts, each in its own script, whatever is shown.
    const std::pair<QRadioButton * Ui::*, const char*> choices[] = {
        {&Ui::rbHans, "简体"}, {&Ui::rbTw, "繁體（台灣）"}, {&Ui::rbHk, "繁體（香港）"}};
    // The buttons stack 26 apart from y = 20, at 20, 46 and 72.
    int y = 20;
    for (const auto& [member, caption] : choices) {
        // All three share sheet as their parent, so Qt's auto-exclusive radio buttons allow only
        // one of them to be checked.
        auto* choice = new QRadioButton(QString::fromUtf8(caption), sheet);
        choice->setGeometry(20, y, 145, 17);
        platform::keepAsWritten(choice);
        // Each button is stored through its pointer-to-member, so the three Ui fields are filled
        // in the table's order.
        ui.*member = choice;
        y += 26;
    }
    ui.Button11 = button(sheet, QStringLiteral("生效"), 316, 12);
    ui.Button12 = button(sheet, QStringLiteral("返回"), 316, 40);
    return sheet;
}

}  // namespace kelmora::settings
