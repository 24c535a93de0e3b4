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
#include "platform/ui/speed_button.h"
#include "platform/ui/updown.h"

namespace kelmora::app {
namespace {

using platform::Align;
using platform::designFont;
using platform::Glyph;
using platform::setColor;
using platform::speedButton;

const QString kSans = QStringLiteral("MS Sans Serif");
const QString kSong = QStringLiteral("宋体");
const QString kKai = QStringLiteral("楷体_GB2312");
const QColor kNavy(0, 0, 128);

QFrame* panel(QWidget* parent, const QColor& color, QFrame::Shadow bevel) {
    auto* frame = new QFrame(parent);
    frame->setAutoFillBackground(true);
    setColor(frame, QPalette::Window, color);
    frame->setFrameShape(bevel == QFrame::Plain ? QFrame::NoFrame : QFrame::Panel);
    frame->setFrameShadow(bevel);
    frame->setLineWidth(1);
    return frame;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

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
    setColor(this, QPalette::Window, QColor(192, 192, 192));
    setFont(designFont(kSans, 13));
    resize(632, 453);

    pl_Process = panel(this, QColor(157, 163, 200), QFrame::Sunken);
    pl_Process->resize(632, 33);
    lbTitle = label(pl_Process, QStringLiteral("Kelmora"), 10, 4);
    lbTitle->setFont(designFont(kKai, 21, true));
    setColor(lbTitle, QPalette::WindowText, Qt::red);
    lbTitle->adjustSize();
    lbVersion = label(pl_Process, QStringLiteral("Ver 2.0"), 110, 12);
    lbVersion->setFont(designFont(kSans, 13, true));
    setColor(lbVersion, QPalette::WindowText, Qt::blue);
    lbVersion->adjustSize();
    SpeedButton4 = speedButton(pl_Process, QStringLiteral("设置"), Glyph::Settings,
                               QRect(428, 2, 64, 28), Qt::ToolButtonTextBesideIcon, 24);
    sbCalute = speedButton(pl_Process, QStringLiteral("帮助"), Glyph::Help, QRect(494, 2, 64, 28),
                           Qt::ToolButtonTextBesideIcon, 24);
    sbCalute->setToolTip(QStringLiteral("关于"));
    SpeedButton1 = speedButton(pl_Process, QStringLiteral("退出"), Glyph::Exit,
                               QRect(560, 2, 64, 28), Qt::ToolButtonTextBesideIcon, 24);
    SpeedButton1->setToolTip(QStringLiteral("退出系统"));
    platform::setAlign(pl_Process, Align::Top);

    createEntryPanel();

    VornStatus = new QLabel(this);
    VornStatus->resize(632, 21);
    VornStatus->setAutoFillBackground(true);
    setColor(VornStatus, QPalette::Window, QColor(196, 200, 221));
    setColor(VornStatus, QPalette::WindowText, kNavy);
    VornStatus->setFrameShape(QFrame::Panel);
    VornStatus->setFrameShadow(QFrame::Sunken);
    VornStatus->setIndent(4);
    // The status bar takes no input.
    VornStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
    VornStatus->setFocusPolicy(Qt::NoFocus);
    platform::setAlign(VornStatus, Align::Bottom);

    FrontImage = new QLabel(this);
    FrontImage->setAlignment(Qt::AlignCenter);
    FrontImage->setGeometry(0, 104, 632, 328);
    platform::setAlign(FrontImage, Align::Client);

    About = new QAction(QStringLiteral("关于"), this);
    Exit = new QAction(QStringLiteral("退出系统"), this);
    Caluate = new QAction(QStringLiteral("Caluate"), this);
    Other = {About, Exit, Caluate};
    connect(About, &QAction::triggered, this, &TMainForm::AboutExecute);
    connect(Exit, &QAction::triggered, this, &TMainForm::ExitExecute);
    connect(Caluate, &QAction::triggered, this, &TMainForm::CaluateExecute);
    connect(sbCalute, &QToolButton::clicked, About, &QAction::trigger);
    connect(SpeedButton1, &QToolButton::clicked, Exit, &QAction::trigger);
    connect(SpeedButton5, &QToolButton::clicked, Caluate, &QAction::trigger);
    connect(SpeedButton4, &QToolButton::clicked, this, &TMainForm::SpeedButton4Click);
}

void TMainForm::createEntryPanel() {
    Panel1 = panel(this, QColor(196, 200, 221), QFrame::Plain);
    Panel1->resize(632, 71);
    Bevel1 = new QFrame(Panel1);
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(2, 2, 485, 67);

    label(Panel1, QStringLiteral("姓名："), 14, 15);
    e_Name = new QLineEdit(Panel1);
    e_Name->setGeometry(54, 11, 97, 24);
    e_Name->setFont(designFont(kSans, 13));
    setColor(e_Name, QPalette::Text, Qt::blue);

    label(Panel1, QStringLiteral("性别："), 166, 15);
    gbSex = new QGroupBox(Panel1);
    gbSex->setGeometry(202, 5, 93, 29);
    rb_Boy = new QRadioButton(QStringLiteral("男"), gbSex);
    rb_Boy->move(8, 11);
    rb_Boy->adjustSize();
    rb_Boy->setChecked(true);
    rb_Girl = new QRadioButton(QStringLiteral("女"), gbSex);
    rb_Girl->move(50, 11);
    rb_Girl->adjustSize();

    label(Panel1, QStringLiteral("历法："), 314, 15);
    gbCalendar = new QGroupBox(Panel1);
    gbCalendar->setGeometry(348, 5, 111, 29);
    rb_Solar = new QRadioButton(QStringLiteral("阳历"), gbCalendar);
    rb_Solar->move(7, 10);
    rb_Solar->adjustSize();
    rb_Solar->setChecked(true);
    rb_Lunar = new QRadioButton(QStringLiteral("农历"), gbCalendar);
    rb_Lunar->move(58, 10);
    rb_Lunar->adjustSize();
    // The radio buttons keep the design's 17-pixel height, so they sit inside
    // their group boxes and their indicators grow with the window within them.
    for (QRadioButton* radio : {rb_Boy, rb_Girl, rb_Solar, rb_Lunar}) {
        radio->resize(radio->width(), 17);
    }

    label(Panel1, QStringLiteral("生日："), 14, 46);
    e_Year = dateEdit(Panel1, QStringLiteral("1900"), QRect(54, 43, 41, 21), 4);
    ud_Year = new platform::TUpDown(Panel1, e_Year, 1900, 2100);
    ud_Year->setGeometry(95, 43, 12, 21);
    label(Panel1, QStringLiteral("年"), 120, 46);
    e_Month = dateEdit(Panel1, QStringLiteral("1"), QRect(156, 43, 21, 21), 2);
    ud_Month = new platform::TUpDown(Panel1, e_Month, 1, 12);
    ud_Month->setGeometry(177, 43, 12, 21);
    label(Panel1, QStringLiteral("月"), 202, 46);
    e_Day = dateEdit(Panel1, QStringLiteral("1"), QRect(236, 43, 23, 21), 2);
    ud_Day = new platform::TUpDown(Panel1, e_Day, 1, 31);
    ud_Day->setGeometry(259, 43, 12, 21);
    label(Panel1, QStringLiteral("日"), 282, 46);
    e_Hour = dateEdit(Panel1, QStringLiteral("0"), QRect(312, 43, 23, 21), 2);
    UpDown1 = new platform::TUpDown(Panel1, e_Hour, 0, 23);
    UpDown1->setGeometry(335, 43, 12, 21);
    label(Panel1, QStringLiteral("时"), 358, 46);

    cb_Inter = new QCheckBox(QStringLiteral("闰"), Panel1);
    cb_Inter->setGeometry(398, 42, 57, 23);
    cb_Inter->setEnabled(false);

    SpeedButton5 = speedButton(Panel1, QStringLiteral("推算"), Glyph::Calculate,
                               QRect(518, 8, 69, 55), Qt::ToolButtonTextUnderIcon, 32);
    setColor(SpeedButton5, QPalette::ButtonText, Qt::red);

    setTabOrder(e_Name, rb_Boy);
    setTabOrder(rb_Boy, rb_Girl);
    setTabOrder(rb_Girl, rb_Solar);
    setTabOrder(rb_Solar, rb_Lunar);
    setTabOrder(rb_Lunar, e_Year);
    setTabOrder(e_Year, e_Month);
    setTabOrder(e_Month, e_Day);
    setTabOrder(e_Day, e_Hour);
    setTabOrder(e_Hour, cb_Inter);
    setTabOrder(cb_Inter, ud_Year);
    setTabOrder(ud_Year, ud_Month);
    setTabOrder(ud_Month, ud_Day);
    setTabOrder(ud_Day, UpDown1);

    for (QWidget* w : std::initializer_list<QWidget*>{e_Name, rb_Boy, rb_Girl, rb_Solar, rb_Lunar,
                                                      e_Year, e_Month, e_Day, e_Hour, cb_Inter,
                                                      ud_Year, ud_Month, ud_Day, UpDown1}) {
        w->installEventFilter(this);
    }

    connect(rb_Boy, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_BoyClick();
    });
    connect(rb_Girl, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_GirlClick();
    });
    connect(rb_Solar, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_SolarClick();
    });
    connect(rb_Lunar, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb_LunarClick();
    });
    connect(e_Year, &QLineEdit::textChanged, this, &TMainForm::e_YearChange);
    connect(e_Month, &QLineEdit::textChanged, this, &TMainForm::e_MonthChange);
    connect(cb_Inter, &QCheckBox::toggled, this, &TMainForm::cb_InterClick);
    platform::setAlign(Panel1, Align::Top);
}

}  // namespace kelmora::app
