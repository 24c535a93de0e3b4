// The 档案 list's model: the search narrows by name, the columns sort, and
// the births read in both calendars.
#include "people/people_model.h"

#include <gtest/gtest.h>

#include "people/birth_text.h"

namespace kelmora::people {
namespace {

// Converts the UTF-8 name and note to QString for a ListedPerson.
ListedPerson person(std::int64_t id, const char* name, KeptBirth birth, const char* note = "") {
    return ListedPerson{id, QString::fromUtf8(name), QString::fromUtf8(note), birth};
}

// A male solar birth, not a leap month: year 1975, month 3, day 16, hour 8.
const KeptBirth kSolar{"", true, false, false, 1975, 3, 16, 8};

// Collects the name column of every visible row, top to bottom.
std::vector<std::string> names(const PeopleModel& model) {
    std::vector<std::string> shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown.push_back(model.data(model.index(r, PeopleModel::NameColumn), Qt::DisplayRole)
                            .toString()
                            .toStdString());
    return shown;
}

std::vector<ListedPerson> somePeople() {
    // Ids 1 to 5. 李四 is the only female and the only lunar birth, and Anna's note spans two lines.
    return {person(1, "张三", kSolar), person(2, "李四", {"", false, true, false, 1975, 1, 1, 0}),
            person(3, "王五", {"", true, false, false, 1975, 1, 20, 0}),
            person(4, "Anna", kSolar, "第一行\n第二行"), person(5, "anna 张", kSolar)};
}

TEST(PeopleModel, TheSearchNarrowsByNameAsTyped) {
    PeopleModel model;
    model.setPeople(somePeople());
    struct Case {
        const char* typed;
        std::vector<std::string> shown;
    };
    // Each typed text beside the names it must leave, in list order. Matching is by substring and
    // ignores Latin case, as "ANNA" finding both shows. totalCount always stays 5.
    const Case cases[] = {
        {"", {"张三", "李四", "王五", "Anna", "anna 张"}},
        {"张", {"张三", "anna 张"}},
        {"张三", {"张三"}},
        {"ANNA", {"Anna", "anna 张"}},
        {"四", {"李四"}},
        {"赵", {}},
    };
    for (const Case& c : cases) {
        model.setFilter(QString::fromUtf8(c.typed));
        EXPECT_EQ(names(model), c.shown) << c.typed;
        EXPECT_EQ(model.totalCount(), 5);
    }
}

TEST(PeopleModel, SortsEachColumnAndTheSearchKeepsTheOrder) {
    PeopleModel model;
    model.setPeople(somePeople());
    model.sort(PeopleModel::NameColumn, Qt::AscendingOrder);
    // Chinese names by their reading: li, wang, zhang.
    const std::vector<std::string> byName = names(model);
    const auto at = [&](const std::string& n) {
        return std::find(byName.begin(), byName.end(), n) - byName.begin();
    };
    EXPECT_LT(at("李四"), at("王五"));
    EXPECT_LT(at("王五"), at("张三"));
    model.setFilter(QStringLiteral("四"));
    // The filter keeps the current sort and only hides rows.
    EXPECT_EQ(names(model), std::vector<std::string>{"李四"});
    model.setFilter({});

    // 生辰 in time, whichever calendar was entered: solar 1975-01-20 comes
    // before lunar 1975-01-01 (solar 1975-02-11), and both before March.
    model.sort(PeopleModel::BirthColumn, Qt::AscendingOrder);
    // 张三, Anna and anna 张 share one birth and keep their input order among themselves.
    EXPECT_EQ(names(model), (std::vector<std::string>{"王五", "李四", "张三", "Anna", "anna 张"}));
    model.sort(PeopleModel::SexColumn, Qt::DescendingOrder);
    // Descending by sex puts 李四, the only female, first.
    EXPECT_EQ(names(model).front(), "李四");
    // Column -1 restores the order the people were given in.
    model.sort(-1, Qt::AscendingOrder);
    EXPECT_EQ(names(model), (std::vector<std::string>{"张三", "李四", "王五", "Anna", "anna 张"}));
}

TEST(PeopleModel, ShowsBothCalendarsAndTheNoteOnOneLine) {
    PeopleModel model;
    model.setPeople(somePeople());
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role).toString().toStdString();
    };
    EXPECT_EQ(cell(0, PeopleModel::SexColumn), "男");
    EXPECT_EQ(cell(1, PeopleModel::SexColumn), "女");
    // The entered calendar comes first, then two spaces, then the other calendar.
    EXPECT_EQ(cell(0, PeopleModel::BirthColumn),
              "阳历1975年3月16日8时  农历一九七五年二月四日辰时");
    EXPECT_EQ(cell(3, PeopleModel::NoteColumn), "第一行 第二行");
    EXPECT_EQ(cell(3, PeopleModel::NoteColumn, Qt::ToolTipRole), "第一行\n第二行");
    EXPECT_EQ(
        model.headerData(PeopleModel::BirthColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("生辰"));
}

TEST(PeopleModel, FollowsRemovalsAndNotes) {
    PeopleModel model;
    model.setPeople(somePeople());
    // 张三 (id 1) is removed while the filter shows only 张三 and anna 张, leaving one visible row. The
    // total drops to 4.
    model.setFilter(QStringLiteral("张"));
    model.removePerson(1);
    EXPECT_EQ(names(model), std::vector<std::string>{"anna 张"});
    EXPECT_EQ(model.totalCount(), 4);
    model.setNote(5, "新备注");
    EXPECT_EQ(model.personAt(0)->note, "新备注");
    // rowOf gives the visible row of an id, or -1 when it is hidden or gone. personAt past the
    // visible rows gives an empty result.
    EXPECT_EQ(model.rowOf(5), 0);
    EXPECT_EQ(model.rowOf(2), -1) << "filtered out";
    EXPECT_FALSE(model.personAt(1));
    model.setFilter({});
    EXPECT_EQ(names(model), (std::vector<std::string>{"李四", "王五", "Anna", "anna 张"}));
}

TEST(BirthText, ReadsTheEnteredCalendarFirst) {
    struct Case {
        KeptBirth birth;
        std::string text;
    };
    const Case cases[] = {
        {kSolar, "阳历1975年3月16日8时  农历一九七五年二月四日辰时"},
        {{"", false, true, true, 2020, 4, 10, 23},
         "农历二零二零年闰四月十日子时  阳历2020年6月1日23时"},
        {{"", true, false, false, 1990, 2, 30, 1}, "阳历1990年2月30日1时"},  // as entered
    };
    for (const Case& c : cases) EXPECT_EQ(birthText(c.birth), c.text);
    // The key for that impossible day sorts before even year 1900, month 1, day 1, hour 0.
    EXPECT_LT(birthMomentKey({"", true, false, false, 1990, 2, 30, 1}),
              birthMomentKey({"", true, false, false, 1900, 1, 1, 0}));
}

}  // namespace
}  // namespace kelmora::people
