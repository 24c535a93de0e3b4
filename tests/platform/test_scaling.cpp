// Scaling a designed window and the edge alignment of its panels.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "platform/ui/align.h"
#include "platform/ui/scaling.h"
#include "platform/ui/updown.h"

#include <QLineEdit>

namespace kelmora::platform {
namespace {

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

    EXPECT_EQ(second->geometry(), QRect(0, 33, 632, 71));
    EXPECT_EQ(client->geometry(), QRect(0, 104, 632, 328)) << "the picture area of the design";

    scaleBy(&form, 2.0);
    form.resize(1280, 1024);
    form.show();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 1280, 66));
    EXPECT_EQ(bottom->geometry(), QRect(0, 1024 - 42, 1280, 42));
    EXPECT_EQ(client->geometry(), QRect(0, 208, 1280, 1024 - 208 - 42));
}

TEST(UpDown, ArrowsStepWithinTheirRangeWhateverIsTyped) {
    QWidget form;
    auto* edit = new QLineEdit(QStringLiteral("2099"), &form);
    TUpDown updown(&form, edit, 1900, 2100);
    updown.step(1);
    EXPECT_EQ(edit->text(), QStringLiteral("2100"));
    updown.step(1);
    EXPECT_EQ(edit->text(), QStringLiteral("2100")) << "no wrap";
    edit->setText(QStringLiteral("199"));
    updown.step(1);
    EXPECT_EQ(edit->text(), QStringLiteral("1901")) << "typed out of range: clamped, then stepped";
    edit->setText(QStringLiteral("abc"));
    updown.step(-1);
    EXPECT_EQ(edit->text(), QStringLiteral("1900")) << "no number: from the last position";
}

}  // namespace
}  // namespace kelmora::platform
