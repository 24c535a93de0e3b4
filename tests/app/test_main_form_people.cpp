// 档案 wired into the main window, offscreen, on a real SQLite file in the
// test's folder: "保存" of a result window keeps the person shown, 档案 opens
// a person into the entry panel and calculates, and a file that cannot be
// used is reported once, at the first use, never at start.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <variant>

#include "chart/ui/result_form.h"
#include "people/people_store.h"
#include "people/ui/people_form.h"
#include "tests/app/main_form_fixture.h"

namespace kelmora::app {
namespace {

using chart::TfmResult;
using people::KeptBirth;
using people::PeopleStore;

class PeopleWiring : public kelmora::testing::MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        writeStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n");
        std::filesystem::create_directories(peopleFile().parent_path());
    }

    /// A main window whose start-up messages (no libraries in the test's data
    /// folder) are set aside; what 档案 says is what comes after.
    TMainForm& start() {
        TMainForm& form = MainFormFixture::start(environment());
        startMessages_ = messages_;
        messages_.clear();
        return form;
    }

    QList<TfmResult*> results() const {
        return form_->findChildren<TfmResult*>(QString(), Qt::FindDirectChildrenOnly);
    }
    people::TfmPeople* peopleWindow() const { return form_->findChild<people::TfmPeople*>(); }

    /// Types a birth into the entry panel and presses "推算".
    TfmResult* calculate(const KeptBirth& birth) {
        const auto& ui = form_->widgets();
        ui.e_Name->setText(QString::fromStdString(birth.name));
        (birth.isMale ? ui.rb_Boy : ui.rb_Girl)->setChecked(true);
        (birth.isLunar ? ui.rb_Lunar : ui.rb_Solar)->setChecked(true);
        ui.e_Year->setText(QString::number(birth.year));
        ui.e_Month->setText(QString::number(birth.month));
        ui.e_Day->setText(QString::number(birth.day));
        ui.e_Hour->setText(QString::number(birth.hour));
        ui.cb_Inter->setChecked(birth.isLeap);
        ui.SpeedButton5->click();
        return results().isEmpty() ? nullptr : results().back();
    }

    QStringList startMessages_;

    std::vector<people::Person> kept() const {
        auto store = PeopleStore::open(peopleFile());
        auto all = std::get<std::unique_ptr<PeopleStore>>(store)->all();
        return std::get<std::vector<people::Person>>(all);
    }
};

// A lunar birth in a leap month, a woman: every field of the entry panel
// counts.
const KeptBirth kLeapBirth{"李四", false, true, true, 2023, 2, 10, 14};

TEST_F(PeopleWiring, SaveKeepsThePersonShownAndSaysSoOnceEachTime) {
    start();
    TfmResult* result = calculate(kLeapBirth);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->widgets().sbSave->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(peopleFile())) << "opened at the first use only";

    result->widgets().sbSave->click();
    EXPECT_EQ(messages_, QStringList{QStringLiteral("已把“李四”保存到档案。")});
    ASSERT_EQ(kept().size(), 1U);
    EXPECT_EQ(kept().front().birth, kLeapBirth) << "the birth as entered, leap flag included";

    result->widgets().sbSave->click();
    EXPECT_EQ(messages_.size(), 2);
    EXPECT_EQ(messages_.back(), QStringLiteral("“李四”已在档案中。"));
    EXPECT_TRUE(result->widgets().sbSave->isEnabled());
    EXPECT_EQ(kept().size(), 1U);
}

TEST_F(PeopleWiring, OpeningAPersonFillsTheEntryPanelAndGivesTheSameReading) {
    start();
    TfmResult* typed = calculate(kLeapBirth);
    ASSERT_NE(typed, nullptr);
    typed->widgets().sbSave->click();
    const QString reading = typed->widgets().VornRich->toPlainText();
    const QString lunar = typed->widgets().lbLunar->text();
    EXPECT_TRUE(lunar.contains(QStringLiteral("闰"))) << lunar.toStdString();
    typed->widgets().SpeedButton1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A fresh start with an entry panel showing something else.
    start();
    calculate({"王五", true, false, false, 1990, 1, 1, 0});
    results().back()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(results().isEmpty());

    form_->widgets().sbPeople->click();
    people::TfmPeople* window = peopleWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    window->bnOpen->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(peopleWindow(), nullptr) << "档案 closes when a person is opened";

    const auto& ui = form_->widgets();
    EXPECT_EQ(ui.e_Name->text(), QStringLiteral("李四"));
    EXPECT_TRUE(ui.rb_Girl->isChecked());
    EXPECT_TRUE(ui.rb_Lunar->isChecked());
    EXPECT_EQ(ui.e_Year->text(), QStringLiteral("2023"));
    EXPECT_EQ(ui.e_Month->text(), QStringLiteral("2"));
    EXPECT_EQ(ui.e_Day->text(), QStringLiteral("10"));
    EXPECT_EQ(ui.e_Hour->text(), QStringLiteral("14"));
    EXPECT_TRUE(ui.cb_Inter->isChecked());
    ASSERT_EQ(results().size(), 1) << "and 推算 was pressed";
    EXPECT_EQ(results().front()->widgets().lbLunar->text(), lunar);
    EXPECT_EQ(results().front()->widgets().VornRich->toPlainText(), reading);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
}

TEST_F(PeopleWiring, AnUnusableFileIsReportedOnceAtTheFirstUseAndLeftAlone) {
    const std::string notADatabase = "这不是档案文件\n";
    writeFile(peopleFile(), notADatabase);
    start();
    EXPECT_TRUE(messages_.isEmpty()) << "nothing is said at start";
    for (const QString& message : startMessages_) {
        EXPECT_FALSE(message.contains(QStringLiteral("档案"))) << message.toStdString();
    }

    TfmResult* first = calculate(kLeapBirth);
    ASSERT_NE(first, nullptr);
    first->widgets().sbSave->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(QString::fromStdString(peopleFile().string())))
        << messages_.front().toStdString();
    EXPECT_FALSE(first->widgets().sbSave->isEnabled());
    EXPECT_FALSE(first->widgets().sbSave->toolTip().isEmpty());
    EXPECT_FALSE(form_->widgets().sbPeople->isEnabled());

    // Off for the run, without another word.
    TfmResult* second = calculate(kLeapBirth);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->widgets().sbSave->isEnabled());
    form_->widgets().sbPeople->click();
    EXPECT_EQ(peopleWindow(), nullptr);
    EXPECT_EQ(messages_.size(), 1);
    EXPECT_EQ(readFile(peopleFile()), notADatabase);
}

}  // namespace
}  // namespace kelmora::app
