// Scaling a designed window and the edge alignment of its panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include "platform/ui/align.h"
#include "platform/ui/application_look.h"
#include "platform/ui/colors.h"
#include "platform/ui/scaling.h"
#include "platform/ui/speed_button.h"
#include "platform/ui/updown.h"

#include <QLineEdit>

namespace kelmora::platform {
namespace {

// The label's font is set to a fixed pixel size so that scaling can be checked as an exact number.
// `inner` is a grandchild, which shows that `scaleBy` reaches past direct children.
TEST(Scaling, MultipliesPositionsSizesAndFontsOfAllChildren) {
    QWidget form;
    form.resize(632, 453);
    auto* label = new QLabel(QStringLiteral("姓名："), &form);
    label->setGeometry(14, 15, 40, 13);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    auto* inner = new QWidget(label);
    inner->setGeometry(1, 2, 3, 4);

    scaleBy(&form, 2.0);
    // Every number doubles: 632 × 2 = 1264, 453 × 2 = 906, and the label's (14, 15, 40, 13)
    // becomes (28, 30, 80, 26).
    EXPECT_EQ(form.size(), QSize(1264, 906));
    EXPECT_EQ(label->geometry(), QRect(28, 30, 80, 26));
    EXPECT_EQ(label->font().pixelSize(), 26);
    EXPECT_EQ(inner->geometry(), QRect(2, 4, 6, 8));
}

TEST(Align, TopBottomAndClientFollowTheParentsSize) {
    QWidget form;
    form.resize(632, 453);
    auto* top = new QWidget(&form);
    top->resize(10, 33);
    setAlign(top, Align::Top);
    auto* second = new QWidget(&form);
    second->resize(10, 71);
    setAlign(second, Align::Top);
    auto* bottom = new QWidget(&form);
    bottom->resize(10, 21);
    setAlign(bottom, Align::Bottom);
    auto* client = new QWidget(&form);
    setAlign(client, Align::Client);

    // A second Top panel stacks under the first, so it starts at y = 33 and takes the form's full
    // width.
    EXPECT_EQ(second->geometry(), QRect(0, 33, 632, 71));
    // Client fills what the other panels leave: y = 33 + 71 = 104, and height = 453 − 104 − 21 =
    // 328.
    EXPECT_EQ(client->geometry(), QRect(0, 104, 632, 328)) << "the picture area of the design";

    scaleBy(&form, 2.0);
    form.resize(1280, 1024);
    form.show();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 1280, 66));
    EXPECT_EQ(bottom->geometry(), QRect(0, 1024 - 42, 1280, 42));
    // After doubling, the top panels take 66 + 142 = 208 pixels and the bottom panel takes 42.
    // Client gets the rest of the resized 1024-pixel height.
    EXPECT_EQ(client->geometry(), QRect(0, 208, 1280, 1024 - 208 - 42));
}

TEST(UpDown, ArrowsStepWithinTheirRangeWhateverIsTyped) {
    QWidget form;
    auto* edit = new QLineEdit(QStringLiteral("2099"), &form);
    TUpDown updown(&form, edit, 1900, 2100);
    // 2099 + 1 reaches the upper limit of 2100 exactly.
    updown.step(1);
    EXPECT_EQ(edit->text(), QStringLiteral("2100"));
    updown.step(1);
    EXPECT_EQ(edit->text(), QStringLiteral("2100")) << "no wrap";
    edit->setText(QStringLiteral("199"));
    updown.step(1);
    // 199 is below 1900, so it is first raised to 1900 and then stepped once, giving 1901.
    EXPECT_EQ(edit->text(), QStringLiteral("1901")) << "typed out of range: clamped, then stepped";
    edit->setText(QStringLiteral("abc"));
    updown.step(-1);
    // The last position was 1901, so stepping down from it gives 1900.
    EXPECT_EQ(edit->text(), QStringLiteral("1900")) << "no number: from the last position";
}

TEST(Scaling, IndicatorsGrowWithTheWindow) {
    QWidget form;
    auto* radio = new QRadioButton(QStringLiteral("男"), &form);
    auto* check = new QCheckBox(QStringLiteral("闰月"), &form);
    // The metrics are read through each widget's own style. After `scaleBy`, that style must
    // report three times the base value.
    const int radioBase =
        radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio);
    const int checkBase = check->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, check);
    scaleBy(&form, 3.0);
    EXPECT_EQ(radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio),
              radioBase * 3);
    EXPECT_EQ(check->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, check),
              checkBase * 3);
}

/// Width of the widest row of dark pixels: the arrows of the up-down.
int arrowWidth(TUpDown& updown) {
    const QImage image = updown.grab().toImage();
    int widest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int row = 0;
        for (int x = 0; x < image.width(); ++x) row += qGray(image.pixel(x, y)) < 90 ? 1 : 0;
        widest = std::max(widest, row);
    }
    return widest;
}

TEST(UpDown, ArrowsGrowWithTheControl) {
    QWidget form;
    auto* edit = new QLineEdit(QStringLiteral("1"), &form);
    TUpDown updown(&form, edit, 1, 12);
    // The second size is three times the first in both directions (12 → 36, 21 → 63). The arrows
    // must grow at least 2.5 times, for example from 3 to 7 pixels with integer division.
    updown.resize(12, 21);
    const int small = arrowWidth(updown);
    updown.resize(36, 63);
    EXPECT_GE(small, 3);
    EXPECT_GE(arrowWidth(updown), small * 5 / 2);
}

TEST(SpeedButton, GlyphFitsItsButtonAndIsDrawnAtTheSizeShown) {
    QWidget panel;
    QToolButton* beside = speedButton(&panel, QStringLiteral("设置"), Glyph::Settings,
                                      QRect(428, 2, 64, 28), Qt::ToolButtonTextBesideIcon, 32);
    // A 32-pixel glyph asked for in a 28-pixel button is shrunk, leaving at least 4 pixels of
    // margin.
    EXPECT_LE(beside->iconSize().height(), 28 - 4) << "a 32 glyph is fitted into 28";
    QToolButton* under = speedButton(&panel, QStringLiteral("推算"), Glyph::Calculate,
                                     QRect(518, 8, 69, 55), Qt::ToolButtonTextUnderIcon, 32);
    // With text under the icon, the icon height plus one line of text must fit the button's
    // 55-pixel height.
    EXPECT_LE(under->iconSize().height() + under->fontMetrics().height(), 55);
    scaleBy(&panel, 3.0);
    // Not the largest pixmap the icon happened to hold: the glyph at 3 ×.
    const QSize shown = under->iconSize();
    EXPECT_EQ(under->icon().pixmap(shown).size(), shown);
}

TEST(SpeedButton, UnderTheMouseTheCaptionStaysOnThePanelColour) {
    QWidget panel;
    panel.resize(100, 40);
    panel.setAutoFillBackground(true);
    setColor(&panel, QPalette::Window, QColor(157, 163, 200));
    QToolButton* button = speedButton(&panel, QStringLiteral("返回"), Glyph::Back,
                                      QRect(4, 4, 77, 28), Qt::ToolButtonTextBesideIcon, 24);
    setColor(button, QPalette::ButtonText, Qt::yellow);
    // Setting `WA_UnderMouse` makes the button paint in its hover state without any real mouse
    // event.
    button->setAttribute(Qt::WA_UnderMouse);
    const QImage shot = panel.grab().toImage();
    int whiteInside = 0;
    // Scans the button's rectangle (4, 4, 77, 28) inset by 2 pixels on each side, so the button's
    // own border is left out.
    for (int y = 6; y < 30; ++y) {
        for (int x = 6; x < 79; ++x) whiteInside += shot.pixel(x, y) == qRgb(255, 255, 255);
    }
    EXPECT_EQ(whiteInside, 0) << "no white fill under the yellow caption";
    EXPECT_EQ(shot.pixel(6, 6), qRgb(157, 163, 200));
}

TEST(ApplicationLook, StandardButtonsSpeakChineseInTheScaledFont) {
    const QFont before = QApplication::font();
    // This fails when Qt's Chinese translation files are not installed, and the test stops there.
    ASSERT_TRUE(installQtChineseTranslations()) << "qt6-translations-l10n is needed";
    setApplicationScale(2.0);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->font().pixelSize(), 26);
    // Puts back the application font saved at the start, so later tests do not see the scaled
    // font.
    QApplication::setFont(before);
}

}  // namespace
}  // namespace kelmora::platform
