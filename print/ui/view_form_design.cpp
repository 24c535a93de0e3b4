// The preview's design at 632 × 453 before scaling: the button panel at the
// top (the zoom buttons hidden) and the teal scroll box with the paper.
#include <QFrame>
#include <QPaintEvent>
#include <QScrollArea>
#include <QToolButton>

#include "platform/ui/align.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/speed_button.h"
#include "print/ui/view_form.h"

namespace kelmora::print {
namespace {

using platform::Glyph;
using platform::setColor;

const QColor kPanelColor(157, 163, 200);  // 13149085 in the design's BGR notation
const QColor kTeal(0, 128, 128);
// "MS Sans Serif" at 8 points is 11 pixels high at the design's 96 per inch.
const int kSmallFontHeight = 11;

/// The paint box: its paint event paints the paper through the preview.
class PaintBox final : public QWidget {
  public:
    PaintBox(TfmView* view, QWidget* parent) : QWidget(parent), view_(view) {}

  protected:
    void paintEvent(QPaintEvent*) override { view_->myPaperPaint(); }

  private:
    TfmView* view_;
};

QToolButton* button(QWidget* parent, const QString& text, Glyph glyph, QRect geometry) {
    return platform::speedButton(parent, text, glyph, geometry, Qt::ToolButtonTextBesideIcon, 24);
}

}  // namespace

void TfmView::createDesign() {
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, QColor(240, 240, 240));
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), kSmallFontHeight));
    resize(632, 453);

    ui.Panel1 = new QFrame(this);
    ui.Panel1->setAutoFillBackground(true);
    setColor(ui.Panel1, QPalette::Window, kPanelColor);
    ui.Panel1->setFrameShape(QFrame::Panel);
    ui.Panel1->setFrameShadow(QFrame::Sunken);
    ui.Panel1->resize(632, 37);
    ui.sbPrint = button(ui.Panel1, QStringLiteral("打印"), Glyph::Print, QRect(454, 2, 71, 31));
    ui.SpeedButton2 = button(ui.Panel1, QStringLiteral("返回"), Glyph::Back, QRect(544, 2, 65, 31));
    ui.SpeedButton3 =
        button(ui.Panel1, QStringLiteral("缩小"), Glyph::ZoomOut, QRect(258, 2, 65, 31));
    ui.SpeedButton4 =
        button(ui.Panel1, QStringLiteral("放大"), Glyph::ZoomIn, QRect(350, 2, 79, 31));
    ui.sbPdf =
        button(ui.Panel1, QStringLiteral("导出PDF"), Glyph::ExportPdf, QRect(360, 2, 89, 31));
    ui.SpeedButton3->setVisible(false);
    ui.SpeedButton4->setVisible(false);
    connect(ui.sbPrint, &QToolButton::clicked, this, &TfmView::sbPrintClick);
    connect(ui.SpeedButton2, &QToolButton::clicked, this, &TfmView::SpeedButton2Click);
    connect(ui.SpeedButton3, &QToolButton::clicked, this, &TfmView::SpeedButton3Click);
    connect(ui.SpeedButton4, &QToolButton::clicked, this, &TfmView::SpeedButton4Click);
    connect(ui.sbPdf, &QToolButton::clicked, this, &TfmView::sbPdfClick);
    platform::setAlign(ui.Panel1, platform::Align::Top);

    ui.ScrollBox1 = new QScrollArea(this);
    ui.ScrollBox1->setFrameShape(QFrame::NoFrame);
    ui.ScrollBox1->setBackgroundRole(QPalette::Window);
    setColor(ui.ScrollBox1->viewport(), QPalette::Window, kTeal);
    ui.ScrollBox1->viewport()->setAutoFillBackground(true);
    ui.ScrollBox1->setGeometry(0, 37, 632, 416);
    platform::setAlign(ui.ScrollBox1, platform::Align::Client);

    // The paper sits at (1, 1) of the scrolled area, with a pixel of teal
    // around it.
    auto* area = new QWidget;
    area->setAutoFillBackground(false);
    ui.myPaper = new PaintBox(this, area);
    ui.myPaper->setFont(platform::designFont(QStringLiteral("MS Sans Serif"), kSmallFontHeight));
    ui.myPaper->setGeometry(1, 1, kPaperWidth, kPaperHeight);
    area->resize(kPaperWidth + 2, kPaperHeight + 2);
    ui.ScrollBox1->setWidget(area);
}

}  // namespace kelmora::print
