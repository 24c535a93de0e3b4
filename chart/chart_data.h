// The DATA record of a result window: the 35 GBK texts that the chart
// composition writes and the header, the reading and the page read.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kelmora::chart {

/// Index of each text when the record is read as a list (0..34).
inline constexpr int kDataName = 0;
inline constexpr int kDataSex = 1;
inline constexpr int kDataCalendar = 2;
inline constexpr int kDataSolarYear = 3;
inline constexpr int kDataSolarMonth = 4;
inline constexpr int kDataSolarDay = 5;
inline constexpr int kDataSolarHour = 6;
inline constexpr int kDataLunarYear = 7;
inline constexpr int kDataLunarMonth = 8;
inline constexpr int kDataLunarDay = 9;
inline constexpr int kDataHourBranch = 10;
inline constexpr int kDataSign = 11;
inline constexpr int kDataYearSymb = 12;
inline constexpr int kDataMonthSymb = 13;
inline constexpr int kDataDateSymb = 14;
inline constexpr int kDataHourSymb = 15;
inline constexpr int kDataWeekday = 16;
inline constexpr int kDataAnimal = 17;
inline constexpr int kDataSpare18 = 18;
inline constexpr int kDataWeigh = 19;
inline constexpr int kDataThisYear = 20;
inline constexpr int kDataNextYear = 21;
inline constexpr int kDataPalace = 22;  ///< first of the twelve palace texts, 22..33
inline constexpr int kDataSpare34 = 34;
inline constexpr int kDataCount = 35;

/// Palace positions in Palace[], the palace order of the chart record.
inline constexpr int kPalaceLife = 0;      ///< 命宫
inline constexpr int kPalaceSiblings = 1;  ///< 兄弟
inline constexpr int kPalaceSpouse = 2;    ///< 夫妻
inline constexpr int kPalaceChildren = 3;  ///< 子女
inline constexpr int kPalaceWealth = 4;    ///< 财帛
inline constexpr int kPalaceHealth = 5;    ///< 疾厄
inline constexpr int kPalaceTravel = 6;    ///< 迁移
inline constexpr int kPalaceServants = 7;  ///< 奴仆
inline constexpr int kPalaceCareer = 8;    ///< 官禄
inline constexpr int kPalaceProperty = 9;  ///< 田宅
inline constexpr int kPalaceFortune = 10;  ///< 福德
inline constexpr int kPalaceParents = 11;  ///< 父母

/// All texts are GBK and start empty. Named members for readers that know
/// what they want; at() for readers that walk the record by index.
struct ChartData {
    std::string Name;                    ///< 0
    std::string Sex;                     ///< 1: "男" / "女"
    std::string Calendar;                ///< 2: "农历" / "西历"
    std::string SolarYear;               ///< 3: decimal
    std::string SolarMonth;              ///< 4
    std::string SolarDay;                ///< 5
    std::string SolarHour;               ///< 6
    std::string LunarYear;               ///< 7: digit by digit, 一九七五
    std::string LunarMonth;              ///< 8: 一 … 十二, 闰 in front for a leap month
    std::string LunarDay;                ///< 9: 一 … 三十
    std::string HourBranch;              ///< 10
    std::string Sign;                    ///< 11
    std::string YearSymb;                ///< 12
    std::string MonthSymb;               ///< 13
    std::string DateSymb;                ///< 14
    std::string HourSymb;                ///< 15
    std::string Weekday;                 ///< 16
    std::string Animal;                  ///< 17
    std::string Spare18;                 ///< 18: stays empty
    std::string Weigh;                   ///< 19: bone-weight index in decimal
    std::string ThisYear;                ///< 20: palace text of this year's branch, or empty
    std::string NextYear;                ///< 21: palace text of next year's branch, or empty
    std::array<std::string, 12> Palace;  ///< 22..33, see PalaceIndex
    std::string Spare34;                 ///< 34: stays empty

    /// The bone-weight index (0-50) that Weigh spells, as a number for the
    /// readers that look the weight up; -1 until the chart is composed.
    int BoneWeight = -1;

    /// The lunar year the chart is cast in and the lunar year that contains
    /// "today" (the year ThisYear reads; NextYear reads the one after), as
    /// numbers; 0 where not known. A luck year before the birth has no luck
    /// to read.
    int BirthLunarYear = 0;
    int TodayLunarYear = 0;

    /// The text at index 0..34; an index outside the record reads as empty.
    const std::string& at(int index) const;

    /// The palace chart: the twelve palace texts joined by one line feed,
    /// none at the end.
    std::string mapText() const;
};

}  // namespace kelmora::chart
