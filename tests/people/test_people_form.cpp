// The 档案 window on the offscreen platform, over a real store in a
// temporary folder: the search narrows the list as it is typed, "打开"
// hands over the birth, delete asks first, notes, import and export.
#include "people/ui/people_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "people/people_model.h"
#include "platform/ui/message_box.h"
#include "tests/people/store_fixture.h"

namespace kelmora::people {
namespace {

using testing::birth;
using testing::valueOf;

/// Types text as key presses that carry their characters, as an input
/// method delivers Chinese (QTest's key clicks know only ASCII keys).
void type(QWidget* widget, const QString& text) {
    // Sends one press and one release for each QChar. A character outside the Basic Multilingual
    // Plane would therefore arrive as two separate surrogate halves.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Keeps the five names in this order, so 张三 gets id 1 and 王五 id 3. Message boxes are collected
// into messages_ instead of shown.
class PeopleWindow : public testing::StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        store_ = open();
        ASSERT_TRUE(store_);
        for (const char* name : {"张三", "李四", "王五", "张小四", "赵六"})
            valueOf(store_->keep(birth(name), ""));
        previous_ = platform::setMessageHandler(
            [this](QWidget*, platform::MessageKind, const QString& text) { messages_ << text; });
    }
    // The window is destroyed first because it was built over *store_. The message handler that
    // was replaced in SetUp is put back.
    void TearDown() override {
        window_.reset();
        platform::setMessageHandler(std::move(previous_));
        store_.reset();
        StoreTest::TearDown();
    }

    // The window is built lazily, so a test can replace store_ before the first call. The dialogs
    // are lambdas over the fixture's fields: confirm records each question and returns answer_.
    // Both file pickers return chosen_, so an export and a later import use the same file.
    TfmPeople& window() {
        if (!window_) {
            window_ = std::make_unique<TfmPeople>(*store_);
            PeopleDialogs dialogs;
            dialogs.confirm = [this](QWidget*, const QString& question) {
                questions_ << question;
                return answer_;
            };
            dialogs.editNote = [this](QWidget*, const QString&, const QString&) { return note_; };
            dialogs.chooseImportFile = [this](QWidget*) { return chosen_; };
            dialogs.chooseExportFile = [this](QWidget*, const QString&) { return chosen_; };
            window_->setDialogs(dialogs);
            window_->show();
        }
        return *window_;
    }
    // Reads column 0 of a row in the window's model, which holds only the rows the search lets
    // through.
    QString shownName(int row) {
        return window().model()->data(window().model()->index(row, 0), Qt::DisplayRole).toString();
    }
    // Makes the matching row current. If no row shows that name, the current row stays as it was.
    void selectName(const QString& name) {
        TfmPeople& w = window();
        for (int r = 0; r < w.model()->rowCount(); ++r)
            if (shownName(r) == name) w.lvPeople->setCurrentIndex(w.model()->index(r, 0));
    }

    std::unique_ptr<PeopleStore> store_;
    std::unique_ptr<TfmPeople> window_;
    platform::MessageHandler previous_;
    QStringList messages_, questions_;
    bool answer_ = false;
    std::optional<QString> note_;
    QString chosen_;
};

TEST_F(PeopleWindow, TheSearchNarrowsTheListAsItIsTyped) {
    TfmPeople& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("档案"));
    EXPECT_EQ(w.model()->rowCount(), 5);
    EXPECT_EQ(w.lbCount->text(), QStringLiteral("共 5 人"));
    type(w.e_Search, QStringLiteral("张"));
    // "张" matches 张三 and 张小四; typing "小" next leaves only 张小四.
    EXPECT_EQ(w.model()->rowCount(), 2);
    type(w.e_Search, QStringLiteral("小"));
    EXPECT_EQ(w.model()->rowCount(), 1);
    EXPECT_EQ(shownName(0), QStringLiteral("张小四"));
    EXPECT_EQ(w.lbCount->text(), QStringLiteral("找到 1 人（共 5 人）"));
    EXPECT_TRUE(w.bnOpen->isEnabled()) << "the first found is chosen";
    type(w.e_Search, QStringLiteral("x"));
    EXPECT_EQ(w.model()->rowCount(), 0);
    // With no rows left, nothing is current, so open and delete are disabled.
    EXPECT_FALSE(w.bnOpen->isEnabled());
    EXPECT_FALSE(w.bnDelete->isEnabled());
    w.e_Search->clear();
    EXPECT_EQ(w.model()->rowCount(), 5);
}

TEST_F(PeopleWindow, OpenHandsOverTheBirthAndCloses) {
    TfmPeople& w = window();
    QSignalSpy opened(&w, &TfmPeople::openPerson);
    selectName(QStringLiteral("李四"));
    w.bnOpen->click();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<KeptBirth>(), birth("李四"));
    EXPECT_FALSE(w.isVisible());

    // Typing a name and pressing Enter opens the first one found.
    w.show();
    type(w.e_Search, QStringLiteral("赵"));
    QTest::keyClick(w.e_Search, Qt::Key_Return);
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(1).at(0).value<KeptBirth>().name, "赵六");
}

TEST_F(PeopleWindow, DeleteAsksFirst) {
    TfmPeople& w = window();
    selectName(QStringLiteral("王五"));
    answer_ = false;
    w.bnDelete->click();
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].contains(QStringLiteral("王五"))) << questions_[0].toStdString();
    EXPECT_EQ(valueOf(store_->count()), 5u) << "answered no: nothing deleted";
    EXPECT_EQ(w.model()->rowCount(), 5);

    answer_ = true;
    // The Delete key on the list takes the same path as the button, asking again.
    QTest::keyClick(w.lvPeople, Qt::Key_Delete);
    EXPECT_EQ(questions_.size(), 2);
    EXPECT_EQ(valueOf(store_->count()), 4u);
    EXPECT_EQ(w.model()->rowCount(), 4);
    // 王五 was kept third and so has id 3. Once deleted, rowOf finds no row for it.
    EXPECT_EQ(w.model()->rowOf(3), -1);
    EXPECT_EQ(shownName(w.lvPeople->currentIndex().row()), QStringLiteral("张小四"))
        << "the next one is chosen";
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(PeopleWindow, EditsTheNote) {
    TfmPeople& w = window();
    // 张三 was kept first, so it is id 1 in the store and row 0 in the unsorted list.
    selectName(QStringLiteral("张三"));
    note_ = QStringLiteral("老朋友\n住在杭州");
    w.bnNote->click();
    EXPECT_EQ(valueOf(store_->find(1))->note, "老朋友\n住在杭州");
    // The list shows the note's line break as a space.
    EXPECT_EQ(w.model()->data(w.model()->index(0, PeopleModel::NoteColumn), Qt::DisplayRole),
              QStringLiteral("老朋友 住在杭州"));
    // An empty optional from editNote stands for a cancelled dialog, and the store keeps the old
    // note.
    note_.reset();  // cancelled
    w.bnNote->click();
    EXPECT_EQ(valueOf(store_->find(1))->note, "老朋友\n住在杭州");
}

TEST_F(PeopleWindow, ExportsEveryoneAndImportsIntoAnotherFile) {
    TfmPeople& w = window();
    // The search is narrowed to two people before the export, to show the export ignores it.
    type(w.e_Search, QStringLiteral("张"));
    chosen_ = QString::fromStdString((dir_ / "out.json").string());
    w.bnExport->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("5 人"))) << "everyone, not only those found";
    window_.reset();

    // A second store on a new file. window() builds a fresh window over it, and its import reads
    // the file just written.
    store_ = open(dir_ / "other.db", options());
    ASSERT_TRUE(store_);
    TfmPeople& other = window();
    EXPECT_EQ(other.model()->rowCount(), 0);
    other.bnImport->click();
    EXPECT_EQ(other.model()->rowCount(), 5);
    EXPECT_TRUE(messages_.back().contains(QStringLiteral("导入了 5 人")))
        << messages_.back().toStdString();
    // Importing the same file again adds no one; all five are reported as already kept.
    other.bnImport->click();
    EXPECT_EQ(other.model()->rowCount(), 5);
    EXPECT_TRUE(messages_.back().contains(QStringLiteral("5 人已在档案中")));
}

TEST_F(PeopleWindow, AChangeTheStoreRefusesIsShownAndTheListStays) {
    store_.reset();
    StoreOptions readOnly = options();
    readOnly.readOnly = true;
    // The same file is reopened read-only. The delete is confirmed, but the store refuses it; the
    // refusal is shown and the five rows stay.
    store_ = open(file_, readOnly);
    ASSERT_TRUE(store_);
    TfmPeople& w = window();
    answer_ = true;
    w.bnDelete->click();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("不能写入"))) << messages_[0].toStdString();
    EXPECT_EQ(w.model()->rowCount(), 5);
}

}  // namespace
}  // namespace kelmora::people
