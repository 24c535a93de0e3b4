// The result window's design at 632 × 453 before scaling: the header panel
// with its three rows of captions and values, the buttons at its right, and
// the five tabs with their read-only text panes.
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

// This colour serves as the header panel's fill and each text pane's base. The style sheet's
// selected-tab colour #9da3c8 is the same colour.
const QColor kPanelColor(157, 163, 200);  // 13149085 in the design's BGR notation
const QString kSans = QStringLiteral("MS Sans Serif");
// The tab widget starts at this y and takes the remaining 453 − 110 = 343 pixels.
constexpr int kPanelHeight = 110;
// The header's rows: each stands level with one of the three buttons.
constexpr int kRow2 = 48;
// The button tops are 8, 42 and 76, so the rows at 14, 48 and 82 each sit 6 pixels below one of
// them.
constexpr int kRow3 = 82;

// The caption is sized to its text and not kept; its parent owns it.
QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A value label: navy text, placeholder until the composition sets it.
QLabel* value(QWidget* parent, int x, int y, int width) {
    auto* label = new QLabel(parent);
    // A value sits one pixel above its caption's y and is 16 high, with its width fixed by the
    // caller.
    label->setGeometry(x, y - 1, width, 16);
    setColor(label, QPalette::WindowText, QColor(0, 0, 128));
    return label;
}

// "预览", "返回" and "保存": flat speed buttons with yellow Song captions.
QToolButton* yellowButton(QWidget* parent, const QString& text, Glyph glyph, int top) {
    // All three buttons sit at x 540, 77 × 28, to the right of the bevel, which ends at 2 + 525 =
    // 527.
    auto* button = platform::speedButton(parent, text, glyph, QRect(540, top, 77, 28),
                                         Qt::ToolButtonTextBesideIcon, 24);
    button->setFont(platform::designFont(QStringLiteral("宋体"), 13, true));
    setColor(button, QPalette::ButtonText, Qt::yellow);
    return button;
}

QTextEdit* richEdit() {
    // The pane is made without a parent; addTab or the 布局 row layout takes it over.
    auto* edit = new QTextEdit;
    edit->setReadOnly(true);
    // Panes take plain text only, so the reading's lines are never read as markup.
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
    // The form's grey shows only outside the header panel and the tabs.
    setColor(this, QPalette::Window, QColor(192, 192, 192));
    setFont(platform::designFont(kSans, 13));
    resize(632, 453);

    ui.Panel2 = new QFrame(this);
    ui.Panel2->setAutoFillBackground(true);
    setColor(ui.Panel2, QPalette::Window, kPanelColor);
    // 110 high: the header's three rows at the top, the third button, "保存",
    // under the other two at the right.
    ui.Panel2->resize(632, kPanelHeight);
    ui.Bevel1 = new QFrame(ui.Panel2);
    ui.Bevel1->setFrameShape(QFrame::Panel);
    ui.Bevel1->setFrameShadow(QFrame::Sunken);
    // The bevel is inset 2 pixels on every side of the panel it spans, making it 106 high.
    ui.Bevel1->setGeometry(2, 2, 525, kPanelHeight - 4);

    caption(ui.Panel2, QStringLiteral("姓名："), 12, 14);
    ui.lbName = value(ui.Panel2, 50, 14, 84);
    caption(ui.Panel2, QStringLiteral("性别："), 140, 14);
    ui.lbSex = value(ui.Panel2, 178, 14, 24);
    caption(ui.Panel2, QStringLiteral("星座："), 210, 14);
    ui.lbStar = value(ui.Panel2, 248, 14, 60);
    caption(ui.Panel2, QStringLiteral("属相："), 316, 14);
    ui.lbAnimal = value(ui.Panel2, 354, 14, 24);
    caption(ui.Panel2, QStringLiteral("骨重："), 390, 14);
    ui.lbWeigh = value(ui.Panel2, 428, 14, 90);
    // The bone weight is right-aligned in its 90-pixel field, so it ends at x 518, before the
    // bevel's edge.
    ui.lbWeigh->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    caption(ui.Panel2, QStringLiteral("生辰"), 12, kRow2);
    caption(ui.Panel2, QStringLiteral("阳历："), 50, kRow2);
    ui.lbSolar = value(ui.Panel2, 88, kRow2, 140);
    caption(ui.Panel2, QStringLiteral("农历："), 240, kRow2);
    ui.lbLunar = value(ui.Panel2, 278, kRow2, 240);

    caption(ui.Panel2, QStringLiteral("八字"), 12, kRow3);
    caption(ui.Panel2, QStringLiteral("年柱："), 50, kRow3);
    ui.lbYearSymb = value(ui.Panel2, 88, kRow3, 40);
    caption(ui.Panel2, QStringLiteral("月柱："), 170, kRow3);
    ui.lbMonthSymb = value(ui.Panel2, 208, kRow3, 40);
    caption(ui.Panel2, QStringLiteral("日柱："), 290, kRow3);
    ui.lbDateSymb = value(ui.Panel2, 328, kRow3, 40);
    caption(ui.Panel2, QStringLiteral("时柱："), 410, kRow3);
    ui.lbHourSymb = value(ui.Panel2, 448, kRow3, 40);

    ui.sbPrint = yellowButton(ui.Panel2, QStringLiteral("预览"), Glyph::Preview, 8);
    ui.SpeedButton1 = yellowButton(ui.Panel2, QStringLiteral("返回"), Glyph::Back, 42);
    ui.sbSave = yellowButton(ui.Panel2, QStringLiteral("保存"), Glyph::Save, 76);
    ui.sbSave->setEnabled(false);  // until a keeper is handed in
    connect(ui.sbSave, &QToolButton::clicked, this, &TfmResult::sbSaveClick);
    ui.Print = new QAction(QStringLiteral("预览"), this);
    connect(ui.Print, &QAction::triggered, this, &TfmResult::PrintExecute);
    // The button only triggers the action, so every route to a preview runs through PrintExecute.
    connect(ui.sbPrint, &QToolButton::clicked, ui.Print, &QAction::trigger);
    connect(ui.SpeedButton1, &QToolButton::clicked, this, &TfmResult::SpeedButton1Click);
    platform::setAlign(ui.Panel2, platform::Align::Top);

    ui.PageControl1 = new QTabWidget(this);
    ui.PageControl1->setDocumentMode(true);
    ui.PageControl1->setFont(platform::designFont(kSans, 13));
    ui.PageControl1->setIconSize(QSize(24, 24));
    ui.PageControl1->tabBar()->setDrawBase(false);
    ui.PageControl1->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: #c0c0c0; border: 1px solid #808080; padding: "
                       "3px 6px; margin: 2px; }"
                       "QTabBar::tab:selected { background: #9da3c8; border-style: inset; }"));
    struct Sheet {
        QTextEdit** edit;
        const char* captionUtf8;
        Glyph image;
    };
    // The order fixes the tab indices; the constructor hides index 4, which must stay 布局.
    const Sheet sheets[] = {
        {&ui.VornRich, "  性  格   ", Glyph::Character}, {&ui.LoveRich, "  爱  情   ", Glyph::Love},
        {&ui.PowerRich, "  事  业   ", Glyph::Career},   {&ui.LuckRich, "  运  程   ", Glyph::Luck},
        {&ui.MapRich, "  布  局  ", Glyph::Map},
    };
    for (const Sheet& sheet : sheets) {
        // One icon is appended for each sheet, in tab order, so back() in addTab is this sheet's
        // icon.
        ui.ImageList1.append(QIcon(platform::glyphPixmap(sheet.image, 2.0)));
        *sheet.edit = richEdit();
        QWidget* page = *sheet.edit;
        // Comparing member addresses picks out the 布局 sheet. Its page is a container, while the
        // other sheets use the pane itself as the page.
        if (sheet.edit == &ui.MapRich) {
            // 布局: the palace-chart text, and the board beside it.
            page = new QWidget;
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            ui.board = new BoardView(page);
            row->addWidget(ui.MapRich, 2);
            // The stretch factors 2 and 3 give the text two fifths of the page's width and the
            // board three fifths: at 632 wide, about 253 and 379 pixels.
            row->addWidget(ui.board, 3);
        }
        ui.PageControl1->addTab(page, ui.ImageList1.back(),
                                platform::designCaption(sheet.captionUtf8));
    }
    ui.PageControl1->setCurrentIndex(0);
    // The tab widget is placed directly under the header panel, at 632 × 343.
    ui.PageControl1->setGeometry(0, kPanelHeight, 632, 453 - kPanelHeight);
    platform::setAlign(ui.PageControl1, platform::Align::Client);
}

}  // namespace kelmora::chart
