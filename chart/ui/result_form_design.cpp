// The result window's design at 632 × 453 before scaling: the header panel
// with its three rows of captions and values, the two buttons, and the five
// tabs with their read-only text panes.
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "chart/ui/board_view.h"
#include "chart/ui/result_form.h"
#include "platform/ui/align.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/speed_button.h"

namespace kelmora::chart {
namespace {

using platform::Glyph;
using platform::setColor;

const QColor kPanelColor(157, 163, 200);  // 13149085 in the design's BGR notation
const QString kSans = QStringLiteral("MS Sans Serif");

QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A value label: navy text, placeholder until the composition sets it.
QLabel* value(QWidget* parent, int x, int y, int width) {
    auto* label = new QLabel(parent);
    label->setGeometry(x, y - 1, width, 16);
    setColor(label, QPalette::WindowText, QColor(0, 0, 128));
    return label;
}

// "预览" and "返回": flat speed buttons with yellow Song captions.
QToolButton* yellowButton(QWidget* parent, const QString& text, Glyph glyph, int top) {
    auto* button = platform::speedButton(parent, text, glyph, QRect(540, top, 77, 28),
                                         Qt::ToolButtonTextBesideIcon, 24);
    button->setFont(platform::designFont(QStringLiteral("宋体"), 13, true));
    setColor(button, QPalette::ButtonText, Qt::yellow);
    return button;
}

QTextEdit* richEdit() {
    auto* edit = new QTextEdit;
    edit->setReadOnly(true);
    edit->setAcceptRichText(false);
    edit->setFont(platform::designFont(kSans, 13));
    setColor(edit, QPalette::Base, kPanelColor);
    setColor(edit, QPalette::Text, Qt::black);
    edit->setFrameShape(QFrame::NoFrame);
    edit->document()->setDocumentMargin(8);
    return edit;
}

}  // namespace

void TfmResult::createDesign() {
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, QColor(192, 192, 192));
    setFont(platform::designFont(kSans, 13));
    resize(632, 453);

    Panel2 = new QFrame(this);
    Panel2->setAutoFillBackground(true);
    setColor(Panel2, QPalette::Window, kPanelColor);
    Panel2->resize(632, 83);
    Bevel1 = new QFrame(Panel2);
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(2, 2, 525, 79);

    caption(Panel2, QStringLiteral("姓名："), 12, 14);
    lbName = value(Panel2, 50, 14, 84);
    caption(Panel2, QStringLiteral("性别："), 140, 14);
    lbSex = value(Panel2, 178, 14, 24);
    caption(Panel2, QStringLiteral("星座："), 210, 14);
    lbStar = value(Panel2, 248, 14, 60);
    caption(Panel2, QStringLiteral("属相："), 316, 14);
    lbAnimal = value(Panel2, 354, 14, 24);
    caption(Panel2, QStringLiteral("骨重："), 390, 14);
    lbWeigh = value(Panel2, 428, 14, 90);
    lbWeigh->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    caption(Panel2, QStringLiteral("生辰"), 12, 37);
    caption(Panel2, QStringLiteral("阳历："), 50, 37);
    lbSolar = value(Panel2, 88, 37, 140);
    caption(Panel2, QStringLiteral("农历："), 240, 37);
    lbLunar = value(Panel2, 278, 37, 240);

    caption(Panel2, QStringLiteral("八字"), 12, 60);
    caption(Panel2, QStringLiteral("年柱："), 50, 60);
    lbYearSymb = value(Panel2, 88, 60, 40);
    caption(Panel2, QStringLiteral("月柱："), 170, 60);
    lbMonthSymb = value(Panel2, 208, 60, 40);
    caption(Panel2, QStringLiteral("日柱："), 290, 60);
    lbDateSymb = value(Panel2, 328, 60, 40);
    caption(Panel2, QStringLiteral("时柱："), 410, 60);
    lbHourSymb = value(Panel2, 448, 60, 40);

    sbPrint = yellowButton(Panel2, QStringLiteral("预览"), Glyph::Preview, 8);
    SpeedButton1 = yellowButton(Panel2, QStringLiteral("返回"), Glyph::Back, 42);
    Print = new QAction(QStringLiteral("预览"), this);
    connect(Print, &QAction::triggered, this, &TfmResult::PrintExecute);
    connect(sbPrint, &QToolButton::clicked, Print, &QAction::trigger);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfmResult::SpeedButton1Click);
    platform::setAlign(Panel2, platform::Align::Top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setDocumentMode(true);
    PageControl1->setFont(platform::designFont(kSans, 13));
    PageControl1->setIconSize(QSize(24, 24));
    PageControl1->tabBar()->setDrawBase(false);
    PageControl1->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: #c0c0c0; border: 1px solid #808080; padding: "
                       "3px 6px; margin: 2px; }"
                       "QTabBar::tab:selected { background: #9da3c8; border-style: inset; }"));
    struct Sheet {
        QTextEdit** edit;
        const char* captionUtf8;
        Glyph image;
    };
    const Sheet sheets[] = {
        {&VornRich, "  性  格   ", Glyph::Character}, {&LoveRich, "  爱  情   ", Glyph::Love},
        {&PowerRich, "  事  业   ", Glyph::Career},   {&LuckRich, "  运  程   ", Glyph::Luck},
        {&MapRich, "  布  局  ", Glyph::Map},
    };
    for (const Sheet& sheet : sheets) {
        ImageList1.append(QIcon(platform::glyphPixmap(sheet.image, 2.0)));
        *sheet.edit = richEdit();
        QWidget* page = *sheet.edit;
        if (sheet.edit == &MapRich) {
            // 布局: the palace-chart text, and the board beside it.
            page = new QWidget;
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            board = new BoardView(page);
            row->addWidget(MapRich, 2);
            row->addWidget(board, 3);
        }
        PageControl1->addTab(page, ImageList1.back(), QString::fromUtf8(sheet.captionUtf8));
    }
    PageControl1->setCurrentIndex(0);
    PageControl1->setGeometry(0, 83, 632, 370);
    platform::setAlign(PageControl1, platform::Align::Client);
}

}  // namespace kelmora::chart
