// The settings dialog's design at 420 × 233 before scaling: four tabs, each
// with its preview or list on the left and its buttons in a column on the
// right, at the positions of the window design.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <array>

#include "platform/ui/fonts.h"
#include "print/preview_settings.h"
#include "settings/ui/set_form.h"

namespace kelmora::settings {
namespace {

// The framework's default button and check box sizes.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

constexpr std::array kBorderCaptions{"花边一", "花边二", "花边三", "花边四", "花边五", "花边六"};
static_assert(kBorderCaptions.size() == print::kBorderCount, "one caption per border");

QPushButton* button(QWidget* parent, const QString& caption, int x, int y) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setGeometry(x, y, kButtonWidth, kButtonHeight);
    return b;
}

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
    box->setWidgetResizable(false);
    box->setWidget(new QWidget);
    return box;
}

}  // namespace

void TfmSet::createDesign() {
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 13));
    resize(420, 233);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, 420, 233);

    TabSheet1 = new QWidget;
    ScrollBox1 = scrollBox(TabSheet1, QRect(2, 0, 289, 199));
    ScrollBox1->widget()->resize(28 + 139, 24 + 129);
    BackBmp = new QLabel(ScrollBox1->widget());
    BackBmp->setGeometry(28, 24, 139, 129);
    BackBmp->setAlignment(Qt::AlignCenter);
    bnBack = button(TabSheet1, QStringLiteral("选取"), 312, 6);
    Button2 = button(TabSheet1, QStringLiteral("生效"), 312, 32);
    Button3 = button(TabSheet1, QStringLiteral("返回"), 312, 60);
    cbDefBack = checkBox(TabSheet1, 312, 102);
    PageControl1->addTab(TabSheet1, QStringLiteral(" 背 景  "));

    TabSheet2 = new QWidget;
    ScrollBox2 = scrollBox(TabSheet2, QRect(2, 2, 287, 199));
    FrontBmp = new QLabel(ScrollBox2->widget());
    FrontBmp->move(2, 2);
    bnFront = button(TabSheet2, QStringLiteral("选取"), 314, 6);
    Button7 = button(TabSheet2, QStringLiteral("生效"), 314, 32);
    Button4 = button(TabSheet2, QStringLiteral("返回"), 314, 58);
    cbDefFront = checkBox(TabSheet2, 314, 100);
    PageControl1->addTab(TabSheet2, QStringLiteral(" 前 景  "));

    TabSheet3 = new QWidget;
    lbMusic = new QListWidget(TabSheet3);
    lbMusic->setGeometry(2, 2, 277, 203);
    Button5 = button(TabSheet3, QStringLiteral("选取"), 322, 6);
    Button6 = button(TabSheet3, QStringLiteral("清除"), 322, 32);
    Button1 = button(TabSheet3, QStringLiteral("生效"), 322, 58);
    Button8 = button(TabSheet3, QStringLiteral("返回"), 322, 84);
    PageControl1->addTab(TabSheet3, QStringLiteral(" 音 乐  "));

    TabSheet4 = new QWidget;
    cbBorder = new QComboBox(TabSheet4);
    cbBorder->setGeometry(20, 20, 145, 21);
    // Not editable: only the six borders the library has can be chosen.
    cbBorder->setEditable(false);
    for (const char* caption : kBorderCaptions) cbBorder->addItem(QString::fromUtf8(caption));
    BorderBmp = new QLabel(TabSheet4);
    BorderBmp->setGeometry(8, 140, 337, 33);
    BorderBmp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Button10 = button(TabSheet4, QStringLiteral("生效"), 316, 12);
    Button9 = button(TabSheet4, QStringLiteral("返回"), 316, 40);
    PageControl1->addTab(TabSheet4, QStringLiteral(" 花 边  "));

    opdFile.filters = {QStringLiteral("Bitmaps (*.bmp)")};
    opdFile.defaultSuffix = QStringLiteral("bmp");
    odMusic.filters = {QStringLiteral("Midi (*.mid)"), QStringLiteral("Wav (*.wav)")};
    odMusic.defaultSuffix = QStringLiteral("mid");
    odMusic.multiple = true;

    connect(bnBack, &QPushButton::clicked, this, &TfmSet::bnBackClick);
    connect(cbDefBack, &QCheckBox::toggled, this, &TfmSet::cbDefBackClick);
    connect(Button2, &QPushButton::clicked, this, &TfmSet::Button2Click);
    connect(bnFront, &QPushButton::clicked, this, &TfmSet::bnFrontClick);
    connect(cbDefFront, &QCheckBox::toggled, this, &TfmSet::cbDefFrontClick);
    connect(Button7, &QPushButton::clicked, this, &TfmSet::Button7Click);
    connect(Button5, &QPushButton::clicked, this, &TfmSet::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfmSet::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TfmSet::Button1Click);
    connect(Button10, &QPushButton::clicked, this, &TfmSet::Button10Click);
    // Every "返回" closes with the cancel result; nothing applied is undone.
    for (QPushButton* back : {Button3, Button4, Button8, Button9}) {
        connect(back, &QPushButton::clicked, this, &QDialog::reject);
    }
}

}  // namespace kelmora::settings
