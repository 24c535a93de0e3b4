// A window's own captions in a script: converted from the design's texts and
// back again, the names of the scripts kept as written, and messages that
// pass characters GBK cannot hold as they are.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

#include "platform/ui/fonts.h"
#include "platform/ui/script_widgets.h"

namespace kelmora::platform {
namespace {

// A failed load is reported and yields the default Converter, the same one the tests pass to go
// back to the design's texts.
script::Converter traditional(script::Script script) {
    script::Loaded loaded = script::loadConverter(script, nullptr);
    EXPECT_TRUE(loaded.converter) << loaded.problem;
    return loaded.converter.value_or(script::Converter());
}

TEST(ScriptWidgets, CaptionsFollowTheScriptAndComeBack) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("设置"));
    auto* label = new QLabel(QStringLiteral("历法："), &window);
    // designFont gives the label the design's font, so the test can watch showInScript change the
    // family with each script and restore it.
    label->setFont(designFont(QStringLiteral("宋体"), 12));
    auto* group = new QGroupBox(QStringLiteral("显示"), &window);
    auto* button = new QPushButton(QStringLiteral("选取"), group);
    auto* tabs = new QTabWidget(&window);
    // The spaces around and inside the tab caption must survive conversion unchanged.
    tabs->addTab(new QWidget, QStringLiteral(" 花 边  "));
    auto* kept = new QRadioButton(QStringLiteral("简体"), group);
    kept->setFont(designFont(QStringLiteral("宋体"), 12));
    // A widget marked by keepAsWritten keeps its caption and font in every script, as the name of
    // a script must read as designed.
    keepAsWritten(kept);

    showInScript(&window, traditional(script::Script::Tw));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("設置"));
    EXPECT_EQ(label->text(), QStringLiteral("曆法："));
    EXPECT_EQ(label->font().family(), QStringLiteral("新細明體"));
    EXPECT_EQ(group->title(), QStringLiteral("顯示"));
    EXPECT_EQ(button->text(), QStringLiteral("選取"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral(" 花 邊  "));
    EXPECT_EQ(kept->text(), QStringLiteral("简体"));
    EXPECT_EQ(kept->font().family(), QStringLiteral("宋体"));

    showInScript(&window, traditional(script::Script::Hk));
    EXPECT_EQ(label->font().family(), QStringLiteral("新細明體_HKSCS"));

    // The default Converter brings every caption and font back to the design's, so showInScript
    // must still have the original texts after converting.
    showInScript(&window, script::Converter());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(label->text(), QStringLiteral("历法："));
    EXPECT_EQ(label->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral(" 花 边  "));
}

TEST(ScriptWidgets, AWindowInsideAnotherKeepsItsScript) {
    QWidget main;
    auto* caption = new QLabel(QStringLiteral("历法"), &main);
    auto* inner = new QWidget(&main);  // a result window in the main window's client area
    auto* innerCaption = new QLabel(QStringLiteral("阳历："), inner);
    auto* name = new QLabel(inner);

    // The inner window gets its script first; the later call on the main window must leave its
    // captions in that script.
    showInScript(inner, traditional(script::Script::Tw));
    // Text set after showInScript is data, not a caption, so converting the parent later leaves it
    // as set.
    name->setText(QStringLiteral("张龙"));  // data, set after its captions
    showInScript(&main, traditional(script::Script::Hk));
    EXPECT_EQ(caption->text(), QStringLiteral("曆法"));
    EXPECT_EQ(innerCaption->text(), QStringLiteral("陽曆：")) << "kept";
    EXPECT_EQ(name->text(), QStringLiteral("张龙"));
    showInScript(&main, script::Converter());
    EXPECT_EQ(caption->text(), QStringLiteral("历法"));
    EXPECT_EQ(innerCaption->text(), QStringLiteral("陽曆："));
}

TEST(ScriptWidgets, TextsKeepWhatGbkCannotHold) {
    const script::Converter tw = traditional(script::Script::Tw);
    // The emoji lies outside GBK; the text around it converts while that character passes through
    // unchanged.
    EXPECT_EQ(shownText(tw, QStringLiteral("无法读取“😀”，请重新选取")),
              QStringLiteral("無法讀取“😀”，請重新選取"));
    EXPECT_EQ(shownText(script::Converter(), QStringLiteral("设置")), QStringLiteral("设置"));
}

}  // namespace
}  // namespace kelmora::platform
