// The rule matcher: one rule against one palace text, as a table of cases.
#include "chart/reading_rules.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kelmora::chart {
namespace {

struct Case {
    int id;
    std::string_view palace;  // UTF-8; converted to GBK for the matcher
    std::string_view sex;
    bool matches;
    std::string_view why;
};

// Where our reading of the rules differs from a literal byte test, the case
// says so ("decision").
constexpr Case kCases[] = {
    {4, "命宫(寅):  紫微-旺  天府-旺", "男", true, "AD: 紫微 for a man"},
    {4, "命宫(寅):  紫微-旺  天府-旺", "女", false, "AD: a woman is not asked for"},
    {1, "命宫(寅):  紫微-旺  天府-旺", "女", true, "A alone ignores the sex"},
    {1, "命宫(寅):  天府-旺", "男", false, "A: 紫微 is not there"},
    {11, "命宫(午):  紫微-旺  右弼-无", "男", true, "E: one companion (右弼) is enough"},
    {11, "命宫(午):  紫微-旺  文昌-陷", "男", false, "E: neither 左辅 nor 右弼"},
    {21, "夫妻(午):  紫微-旺", "女", true, "B: 午 is in 午子"},
    {21, "夫妻(子):  紫微-平", "女", true, "B: 子 is in 午子"},
    {21, "夫妻(丑):  紫微-旺", "女", false, "B: 丑 is not in 午子"},
    {21, "夫妻(午):  紫微-旺", "男", false, "D after B: wrong sex"},
    {21, "子女(丑):  紫微-旺", "女", false, "B reads the branch in the brackets, not 子 of 子女"},
    {472, "迁移(卯):  天机-旺", "男", false,
     "decision: C compares the mark, so 天机 旺 is not the 陷 rule"},
    {472, "迁移(丑):  天机-陷", "男", true, "C: 天机 陷"},
    {486, "官禄(子):  巨门-旺", "男", true, "C: the strong 巨门 rule"},
    {487, "官禄(子):  巨门-旺", "男", false, "decision: the weak 巨门 rule stays silent"},
    {491, "官禄(寅):  破军-平", "男", true, "C: \"旺平\" means 旺 or 平"},
    {491, "官禄(卯):  破军-陷", "男", false, "C: 陷 is neither 旺 nor 平"},
    {480, "命宫(子):  紫微-平  擎羊-陷", "男", true, "CE without A: a companion's mark"},
    {480, "命宫(丑):  擎羊-旺", "男", false,
     "decision: C asks a companion to be 陷; 擎羊 旺 is not"},
    {480, "命宫(丑):  天刑-陷  化忌-旺", "女", true, "CE: any of the four may carry the mark"},
    {480, "命宫(丑):  紫微-旺  文昌-陷", "女", false, "CE: none of the four stars"},
    {255, "迁移(亥):  陀罗-陷", "男", true,
     "decision: a pair applies when either star stands there"},
    {255, "迁移(子):  擎羊-陷", "男", true, "decision: the other star of the pair"},
    {255, "迁移(子):  火星-陷", "男", false, "pair: neither star"},
    {258, "迁移(子):  擎羊-陷  左辅-无", "男", true,
     "decision: \"no other of the fourteen main stars\" holds"},
    {258, "迁移(子):  擎羊-陷  天同-旺", "男", false, "decision: a main star is there"},
    {470, "命宫(巳):  紫微-旺  火星-平", "男", true, "decision: 凶星 means a malefic star"},
    {470, "命宫(巳):  紫微-旺  左辅-无", "男", false, "decision: no malefic star"},
    {6, "命宫(巳):  贪狼-旺", "男", false, "A before E: the companion alone does not match"},
    {1, "", "男", false, "an empty palace text matches no rule with A"},
    {0, "命宫(寅):  紫微-旺", "男", false, "no rule 0"},
    {509, "命宫(寅):  紫微-旺", "男", false, "no rule 509"},
    {-1, "命宫(寅):  紫微-旺", "男", false, "no negative rule"},
    {21, "夫妻午:  紫微-旺", "女", false, "B: a label without brackets names no branch"},
    {21, "夫妻(午  紫微-旺", "女", false, "B: a label that is never closed names no branch"},
    {472, "迁移(丑):  天机-", "男", false, "C: a star without its mark"},
    {472, "迁移(丑):  天机", "男", false, "C: a star without \"-\" and mark"},
    // The GBK bytes of 白限薄 hold the four bytes of 紫微 across its
    // character boundaries; a byte-wise search would find 紫微 there.
    {1, "命宫(子):  白限薄-平", "男", false, "decision: only whole characters count"},
};

TEST(RuleMatcher, MatchesPalaceTexts) {
    for (const auto& c : kCases) {
        EXPECT_EQ(MatchRule(c.id, gbk::fromUtf8(c.palace), gbk::fromUtf8(c.sex)), c.matches)
            << "rule " << c.id << " on \"" << c.palace << "\" (" << c.sex << "): " << c.why;
    }
}

ReadingRule Row(std::string_view conditions, std::string_view active = "1") {
    ReadingRule rule;
    rule.id = 1;
    rule.section = "V";
    rule.conditions = conditions;
    rule.star = gbk::fromUtf8("紫微");
    rule.branches = rule.brightness = rule.sex = rule.companions = "*";
    rule.active = active;
    return rule;
}

TEST(RuleMatcher, FTestsNothingAndOnlyActiveRowsMatch) {
    const auto sex = gbk::fromUtf8("男");
    for (const auto* palace : {"命宫(寅):  紫微-旺", "命宫(寅):  天府-旺", ""}) {
        const auto text = gbk::fromUtf8(palace);
        EXPECT_EQ(ruleMatches(Row("AF"), text, sex), ruleMatches(Row("A"), text, sex)) << palace;
    }
    const auto ziwei = gbk::fromUtf8("命宫(寅):  紫微-旺");
    EXPECT_TRUE(ruleMatches(Row("A", "1"), ziwei, sex));
    EXPECT_FALSE(ruleMatches(Row("A", "0"), ziwei, sex));
    EXPECT_FALSE(ruleMatches(Row("A", ""), ziwei, sex));
}

TEST(RuleMatcher, BranchListJoinedByDashes) {
    // A branch column written "子-午-寅-申", as one row of the table has it.
    ReadingRule rule = Row("ABE");
    rule.branches = gbk::fromUtf8("子-午-寅-申");
    rule.companions = gbk::fromUtf8("天马");
    const auto sex = gbk::fromUtf8("女");
    EXPECT_TRUE(ruleMatches(rule, gbk::fromUtf8("命宫(申):  紫微-旺  天马-旺"), sex))
        << "申 after the last dash";
    EXPECT_FALSE(ruleMatches(rule, gbk::fromUtf8("命宫(申):  紫微-旺"), sex)) << "B passes, E not";
    EXPECT_FALSE(ruleMatches(rule, gbk::fromUtf8("命宫(酉):  紫微-旺  天马-旺"), sex))
        << "酉 is not in the list";
}

// A section tests its rules on one palace text at once, each star name
// searched for once; its answers are those of each rule tested alone.
TEST(RuleMatcher, ASectionsRulesAtOnceAnswerAsEachRuleAlone) {
    const std::string_view palaces[] = {
        "命宫(寅):  紫微-旺  天府-旺  左辅-无",
        "迁移(子):  擎羊-陷  左辅-无",
        "命宫(巳):  紫微-旺  火星-平  化忌-陷",
        "官禄(子):  巨门-旺  文曲-平  擎羊-旺  红鸾-旺",
        "福德(寅):  天机-平  太阴-旺  左辅-无  陀罗-陷  化禄-旺  化忌-陷",
        "夫妻(午):  天同-平  文昌-陷  铃星-旺  天月-无  天喜-旺",
        "命宫(子):  白限薄-平",
        "",
        // The second star of a pair alone, a row without a star of its own
        // (its companions with a mark), stars without a main star.
        "迁移(午):  陀罗-陷  天刑-陷",
        "田宅(卯):  左辅-旺  右弼-旺  文昌-旺  化忌-陷",
        "兄弟(亥):  武曲-平  破军-平  地劫-陷  天空-陷  天姚-旺",
    };
    for (const auto palace : palaces) {
        for (const auto* sex : {"男", "女"}) {
            const auto text = gbk::fromUtf8(palace);
            const auto gbkSex = gbk::fromUtf8(sex);
            std::vector<int> alone;
            for (const ReadingRule& rule : ReadingRules()) {
                if (ruleMatches(rule, text, gbkSex)) alone.push_back(rule.id);
            }
            EXPECT_EQ(MatchingRules(1, 509, text, gbkSex), alone) << palace << " " << sex;
            EXPECT_FALSE(alone.empty() && !palace.empty() && palace != "命宫(子):  白限薄-平")
                << palace;
            std::vector<int> part;
            for (const int id : alone) {
                if (id >= 100 && id < 300) part.push_back(id);
            }
            EXPECT_EQ(MatchingRules(100, 300, text, gbkSex), part) << palace << " " << sex;
        }
    }
}

TEST(RuleMatcher, TextCutInsideACharacter) {
    // A palace text that ends in the first byte of a two-byte mark.
    const auto cut = gbk::fromUtf8("迁移(丑):  天机-陷").substr(0, 17);
    ASSERT_EQ(cut.size(), 17u);
    EXPECT_FALSE(MatchRule(472, cut, gbk::fromUtf8("男")));
}

TEST(RuleMatcher, HasNoMainStar) {
    struct {
        std::string_view text;
        bool none;
    } const cases[] = {
        {"命宫(寅):  左辅-无  文昌-陷", true},
        {"命宫(寅):", true},
        {"", true},
        {"命宫(寅):  左辅-无  文昌-陷  破军-平", false},
        {"命宫(寅):  天同-旺", false},
        {"命宫(子):  白限薄-平", true},  // 紫微's bytes only across characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasNoMainStar(gbk::fromUtf8(c.text)), c.none) << c.text;
    }
}

}  // namespace
}  // namespace kelmora::chart
