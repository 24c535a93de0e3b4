// The main window's design: sizes, colours, fonts and tab order of the top
// bar, the entry panel, the picture area and the status bar, at the design
// size of 632 × 453 before scaling.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/ui/main_form.h"
#include "platform/ui/align.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/script_widgets.h"
#include "platform/ui/speed_button.h"
#include "platform/ui/updown.h"

namespace kelmora::app {
namespace {

using platform::Align;
using platform::designFont;
using platform::Glyph;
using platform::setColor;
using platform::speedButton;

// The three faces of the design: kSans for the window, the version and the name field, kSong for
// the date and hour fields, and kKai for the title.
const QString kSans = QStringLiteral("MS Sans Serif");
const QString kSong = QStringLiteral("宋体");
const QString kKai = QStringLiteral("楷体_GB2312");
const QColor kNavy(0, 0, 128);

// A filled panel of the given colour. Plain gives no frame; Sunken or Raised gives a one-pixel
// bevelled Panel frame. The fill matters because the main window does not fill itself: without it,
// the background tiles would show through the panel.
QFrame* panel(QWidget* parent, const QColor& color, QFrame::Shadow bevel) {
    auto* frame = new QFrame(parent);
    frame->setAutoFillBackground(true);
    setColor(frame, QPalette::Window, color);
    frame->setFrameShape(bevel == QFrame::Plain ? QFrame::NoFrame : QFrame::Panel);
    frame->setFrameShadow(bevel);
    frame->setLineWidth(1);
    return frame;
}

// The label's top-left corner is placed at x, y and the label is sized to its text in the
// inherited font. A caller that sets another font afterwards must call adjustSize again, as the
// title and version do.
QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The date and hour fields share one face and a blue text, with margins cleared inside the narrow
// boxes. maxLength caps the digits that can be typed: 4 for the year and 2 for the others.
QLineEdit* dateEdit(QWidget* parent, const QString& text, QRect geometry, int maxLength) {
    auto* edit = new QLineEdit(text, parent);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    edit->setFont(designFont(kSong, 13));
    setColor(edit, QPalette::Text, Qt::blue);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

}  // namespace

void TMainForm::createDesign() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The paint handler lays the tiles (or the window colour) itself.
    setAutoFillBackground(false);
    // PaintBackground falls back to this grey when there is no background picture, since the
    // window does not auto-fill.
    setColor(this, QPalette::Window, QColor(192, 192, 192));
    setFont(designFont(kSans, 13));
    // This is the design size; every child below is placed in these coordinates before scaling.
    resize(632, 453);

    // createTopBar makes the actions and createEntryPanel makes the 推算 button. Both must exist
    // before the connect at the end of this method, or it would join null pointers.
    createTopBar();
    createEntryPanel();

    ui.VornStatus = new QLabel(this);
    ui.VornStatus->resize(632, 21);
    ui.VornStatus->setAutoFillBackground(true);
    setColor(ui.VornStatus, QPalette::Window, QColor(196, 200, 221));
    setColor(ui.VornStatus, QPalette::WindowText, kNavy);
    ui.VornStatus->setFrameShape(QFrame::Panel);
    ui.VornStatus->setFrameShadow(QFrame::Sunken);
    ui.VornStatus->setIndent(4);
    // The status bar takes no input.
    ui.VornStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui.VornStatus->setFocusPolicy(Qt::NoFocus);
    // The status bar is docked to the bottom. composeResultWindow uses its height: at design size,
    // a result window is 453 − 21 + 2 = 434 pixels high.
    platform::setAlign(ui.VornStatus, Align::Bottom);

    ui.FrontImage = new QLabel(this);
    ui.FrontImage->setAlignment(Qt::AlignCenter);
    // Top 104 = 33 (top bar) + 71 (entry panel), and height 328 = 453 − 104 − 21. Align::Client
    // then fills whatever the docked bars leave.
    ui.FrontImage->setGeometry(0, 104, 632, 328);
    platform::setAlign(ui.FrontImage, Align::Client);

    // 推算 runs through the Caluate action, so the button and the action share CaluateExecute.
    connect(ui.SpeedButton5, &QToolButton::clicked, ui.Caluate, &QAction::trigger);
}

// The top bar: title, version and the buttons of kTopBarButtons, each at its
// place, running its handler.
void TMainForm::createTopBar() {
    ui.pl_Process = panel(this, QColor(157, 163, 200), QFrame::Sunken);
    ui.pl_Process->resize(632, 33);
    ui.lbTitle = label(ui.pl_Process, QStringLiteral("Kelmora"), 10, 4);
    ui.lbTitle->setFont(designFont(kKai, 21, true));
    setColor(ui.lbTitle, QPalette::WindowText, Qt::red);
    // label() sized the title in the window's font, so the larger bold face needs a fresh
    // adjustSize; the same holds for the version.
    ui.lbTitle->adjustSize();
    ui.lbVersion = label(ui.pl_Process, QStringLiteral("Ver 2.0"), 110, 12);
    ui.lbVersion->setFont(designFont(kSans, 13, true));
    setColor(ui.lbVersion, QPalette::WindowText, Qt::blue);
    ui.lbVersion->adjustSize();
    // The product's name and version are Latin in every script, in the faces
    // they were laid out for (a traditional face's Latin face is wider).
    platform::keepAsWritten(ui.lbTitle);
    platform::keepAsWritten(ui.lbVersion);

    // The action list: the buttons of 帮助 and 退出 and the 推算 button run
    // their actions.
    ui.About = new QAction(QStringLiteral("关于"), this);
    ui.Exit = new QAction(QStringLiteral("退出系统"), this);
    ui.Caluate = new QAction(QStringLiteral("Caluate"), this);
    // The three actions are listed in this order: About, Exit, Caluate.
    ui.Other = {ui.About, ui.Exit, ui.Caluate};
    connect(ui.About, &QAction::triggered, this, &TMainForm::AboutExecute);
    connect(ui.Exit, &QAction::triggered, this, &TMainForm::ExitExecute);
    connect(ui.Caluate, &QAction::triggered, this, &TMainForm::CaluateExecute);

    /// One button of the top bar: 64 × 28 at x, its glyph beside its caption.
    struct TopBarButton {
        // A pointer to a Ui member lets the loop store each created button into its own field of
        // ui.
        QToolButton* Ui::*component;
        const char* caption;
        Glyph glyph;
        int x;
        const char* hint;  ///< the tool tip, or none
        void (TMainForm::*handler)();
    };
    // The x positions step by 66, which is the 64-pixel button plus a 2-pixel gap. The last button
    // spans 560 to 624, inside the 632-pixel bar.
    const TopBarButton buttons[] = {
        {&Ui::sbPeople, "档案", Glyph::People, 362, nullptr, &TMainForm::sbPeopleClick},
        {&Ui::SpeedButton4, "设置", Glyph::Settings, 428, nullptr, &TMainForm::SpeedButton4Click},
        {&Ui::sbCalute, "帮助", Glyph::Help, 494, "关于", &TMainForm::AboutExecute},
        {&Ui::SpeedButton1, "退出", Glyph::Exit, 560, "退出系统", &TMainForm::ExitExecute},
    };
    for (const TopBarButton& b : buttons) {
        QToolButton* button = speedButton(ui.pl_Process, QString::fromUtf8(b.caption), b.glyph,
                                          QRect(b.x, 2, 64, 28), Qt::ToolButtonTextBesideIcon, 24);
        // Only 帮助 and 退出 get tool tips, the captions of the actions they share a handler with.
        if (b.hint != nullptr) button->setToolTip(QString::fromUtf8(b.hint));
        // 帮助 and 退出 call AboutExecute and ExitExecute directly, not through the About and Exit
        // actions.
        connect(button, &QToolButton::clicked, this, b.handler);
        ui.*b.component = button;
    }
    platform::setAlign(ui.pl_Process, Align::Top);
}

void TMainForm::createEntryPanel() {
    // The entry panel is frameless, 632 × 71. Bevel1 draws a sunken box from x = 2 to 487 around
    // the fields, leaving the 推算 button at 518 outside it.
    ui.Panel1 = panel(this, QColor(196, 200, 221), QFrame::Plain);
    ui.Panel1->resize(632, 71);
    ui.Bevel1 = new QFrame(ui.Panel1);
    ui.Bevel1->setFrameShape(QFrame::Panel);
    ui.Bevel1->setFrameShadow(QFrame::Sunken);
    ui.Bevel1->setGeometry(2, 2, 485, 67);

    label(ui.Panel1, QStringLiteral("姓名："), 14, 15);
    ui.e_Name = new QLineEdit(ui.Panel1);
    ui.e_Name->setGeometry(54, 11, 97, 24);
    ui.e_Name->setFont(designFont(kSans, 13));
    setColor(ui.e_Name, QPalette::Text, Qt::blue);

    label(ui.Panel1, QStringLiteral("性别："), 166, 15);
    // Each pair of radio buttons has its own group box as parent. Qt's auto-exclusivity among
    // siblings therefore keeps 男/女 and 阳历/农历 as two separate choices.
    ui.gbSex = new QGroupBox(ui.Panel1);
    ui.gbSex->setGeometry(202, 5, 93, 29);
    ui.rb_Boy = new QRadioButton(QStringLiteral("男"), ui.gbSex);
    ui.rb_Boy->move(8, 11);
    ui.rb_Boy->adjustSize();
    // This is checked before the toggled connections below exist, so rb_BoyClick does not run for
    // the default. The same holds for rb_Solar.
    ui.rb_Boy->setChecked(true);
    ui.rb_Girl = new QRadioButton(QStringLiteral("女"), ui.gbSex);
    ui.rb_Girl->move(50, 11);
    ui.rb_Girl->adjustSize();

    label(ui.Panel1, QStringLiteral("历法："), 314, 15);
    ui.gbCalendar = new QGroupBox(ui.Panel1);
    ui.gbCalendar->setGeometry(348, 5, 111, 29);
    ui.rb_Solar = new QRadioButton(QStringLiteral("阳历"), ui.gbCalendar);
    ui.rb_Solar->move(7, 10);
    ui.rb_Solar->adjustSize();
    ui.rb_Solar->setChecked(true);
    ui.rb_Lunar = new QRadioButton(QStringLiteral("农历"), ui.gbCalendar);
    ui.rb_Lunar->move(58, 10);
    ui.rb_Lunar->adjustSize();
    // The radio buttons keep the design's 17-pixel height, so they sit inside
    // their group boxes and their indicators grow with the window within them.
    for (QRadioButton* radio : {ui.rb_Boy, ui.rb_Girl, ui.rb_Solar, ui.rb_Lunar}) {
        radio->resize(radio->width(), 17);
    }

    label(ui.Panel1, QStringLiteral("生日："), 14, 46);
    ui.e_Year = dateEdit(ui.Panel1, QStringLiteral("1900"), QRect(54, 43, 41, 21), 4);
    // The arrows span 1900–2100. With withYearTest, updateLeapMonth ignores a year outside this
    // range. The day arrows allow 31 in any month; calculate leaves such dates to IsValid.
    ui.ud_Year = new platform::TUpDown(ui.Panel1, ui.e_Year, 1900, 2100);
    ui.ud_Year->setGeometry(95, 43, 12, 21);
    label(ui.Panel1, QStringLiteral("年"), 120, 46);
    ui.e_Month = dateEdit(ui.Panel1, QStringLiteral("1"), QRect(156, 43, 21, 21), 2);
    ui.ud_Month = new platform::TUpDown(ui.Panel1, ui.e_Month, 1, 12);
    ui.ud_Month->setGeometry(177, 43, 12, 21);
    label(ui.Panel1, QStringLiteral("月"), 202, 46);
    ui.e_Day = dateEdit(ui.Panel1, QStringLiteral("1"), QRect(236, 43, 23, 21), 2);
    ui.ud_Day = new platform::TUpDown(ui.Panel1, ui.e_Day, 1, 31);
    ui.ud_Day->setGeometry(259, 43, 12, 21);
    label(ui.Panel1, QStringLiteral("日"), 282, 46);
    ui.e_Hour = dateEdit(ui.Panel1, QStringLiteral("0"), QRect(312, 43, 23, 21), 2);
    ui.UpDown1 = new platform::TUpDown(ui.Panel1, ui.e_Hour, 0, 23);
    ui.UpDown1->setGeometry(335, 43, 12, 21);
    label(ui.Panel1, QStringLiteral("时"), 358, 46);

    ui.cb_Inter = new QCheckBox(QStringLiteral("闰"), ui.Panel1);
    ui.cb_Inter->setGeometry(398, 42, 57, 23);
    // The box stays disabled until updateLeapMonth finds a leap month for the year and month
    // shown.
    ui.cb_Inter->setEnabled(false);

    ui.SpeedButton5 = speedButton(ui.Panel1, QStringLiteral("推算"), Glyph::Calculate,
                                  QRect(518, 8, 69, 55), Qt::ToolButtonTextUnderIcon, 32);
    setColor(ui.SpeedButton5, QPalette::ButtonText, Qt::red);

    // The tab order runs name, sex, calendar, the four date fields and the leap box, then the four
    // arrow controls last.
    setTabOrder(ui.e_Name, ui.rb_Boy);
    setTabOrder(ui.rb_Boy, ui.rb_Girl);
    setTabOrder(ui.rb_Girl, ui.rb_Solar);
    setTabOrder(ui.rb_Solar, ui.rb_Lunar);
    setTabOrder(ui.rb_Lunar, ui.e_Year);
    setTabOrder(ui.e_Year, ui.e_Month);
    setTabOrder(ui.e_Month, ui.e_Day);
    setTabOrder(ui.e_Day, ui.e_Hour);
    setTabOrder(ui.e_Hour, ui.cb_Inter);
    setTabOrder(ui.cb_Inter, ui.ud_Year);
    setTabOrder(ui.ud_Year, ui.ud_Month);
    setTabOrder(ui.ud_Month, ui.ud_Day);
    setTabOrder(ui.ud_Day, ui.UpDown1);

    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.e_Name, ui.rb_Boy, ui.rb_Girl, ui.rb_Solar, ui.rb_Lunar, ui.e_Year, ui.e_Month,
             ui.e_Day, ui.e_Hour, ui.cb_Inter, ui.ud_Year, ui.ud_Month, ui.ud_Day, ui.UpDown1}) {
        // Every control in the tab order routes its events through this window's eventFilter.
        w->installEventFilter(this);
    }

    // toggled fires for the button turning on and again for its partner turning off. The on test
    // runs each handler once per change, only for the newly checked button.
    connect(ui.rb_Boy, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_BoyClick();
    });
    connect(ui.rb_Girl, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_GirlClick();
    });
    connect(ui.rb_Solar, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_SolarClick();
    });
    connect(ui.rb_Lunar, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_LunarClick();
    });
    // textChanged fires for typed and programmatic changes alike. Each keystroke re-runs
    // updateLeapMonth, which leaves the box alone while the number is half typed.
    connect(ui.e_Year, &QLineEdit::textChanged, this, &TMainForm::e_YearChange);
    connect(ui.e_Month, &QLineEdit::textChanged, this, &TMainForm::e_MonthChange);
    // This also fires when updateLeapMonth unchecks the box, which sets its caption back to navy.
    connect(ui.cb_Inter, &QCheckBox::toggled, this, &TMainForm::cb_InterClick);
    // The panel is docked to the top, like pl_Process.
    platform::setAlign(ui.Panel1, Align::Top);
}

}  // namespace kelmora::app
