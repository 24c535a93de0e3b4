// The DATA record of a result window: the 35 GBK texts that the chart
// composition writes and the header, the reading and the page read.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace kelmora::chart {

/// Index of each text when the record is read as a list (0..34).
enum DataIndex : int {
    kDataName = 0,
    kDataSex = 1,
    kDataCalendar = 2,
    kDataSolarYear = 3,
    kDataSolarMonth = 4,
    kDataSolarDay = 5,
    kDataSolarHour = 6,
    kDataLunarYear = 7,
    kDataLunarMonth = 8,
    kDataLunarDay = 9,
    kDataHourBranch = 10,
    kDataSign = 11,
    kDataYearSymb = 12,
    kDataMonthSymb = 13,
    kDataDateSymb = 14,
    kDataHourSymb = 15,
    kDataWeekday = 16,
    kDataAnimal = 17,
    kDataSpare18 = 18,
    kDataWeigh = 19,
    kDataThisYear = 20,
    kDataNextYear = 21,
    kDataPalace = 22,  ///< first of the twelve palace texts, 22..33
    kDataSpare34 = 34,
    kDataCount = 35,
};

/// Palace positions in Palace[], the palace order of the chart record.
enum PalaceIndex : int {
    kPalaceLife = 0,       ///< 命宫
    kPalaceSiblings = 1,   ///< 兄弟
    kPalaceSpouse = 2,     ///< 夫妻
    kPalaceChildren = 3,   ///< 子女
    kPalaceWealth = 4,     ///< 财帛
    kPalaceHealth = 5,     ///< 疾厄
    kPalaceTravel = 6,     ///< 迁移
    kPalaceServants = 7,   ///< 奴仆
    kPalaceCareer = 8,     ///< 官禄
    kPalaceProperty = 9,   ///< 田宅
    kPalaceFortune = 10,   ///< 福德
    kPalaceParents = 11,   ///< 父母
};

/// All texts are GBK and start empty. Named members for readers that know
/// what they want; at() for readers that walk the record by index.
struct ChartData {
    std::string Name;        ///< 0
    std::string Sex;         ///< 1: "男" / "女"
    std::string Calendar;    ///< 2: "农历" / "西历"
    std::string SolarYear;   ///< 3: decimal
    std::string SolarMonth;  ///< 4
    std::string SolarDay;    ///< 5
    std::string SolarHour;   ///< 6
    std::string LunarYear;   ///< 7: digit by digit, 一九七五
    std::string LunarMonth;  ///< 8: 一 … 十二, 闰 in front for a leap month
    std::string LunarDay;    ///< 9: 一 … 三十
    std::string HourBranch;  ///< 10
    std::string Sign;        ///< 11
    std::string YearSymb;    ///< 12
    std::string MonthSymb;   ///< 13
    std::string DateSymb;    ///< 14
    std::string HourSymb;    ///< 15
    std::string Weekday;     ///< 16
    std::string Animal;      ///< 17
    std::string Spare18;     ///< 18: stays empty
    std::string Weigh;       ///< 19: bone-weight index in decimal
    std::string ThisYear;    ///< 20: palace text of this year's branch, or empty
    std::string NextYear;    ///< 21: palace text of next year's branch, or empty
    std::array<std::string, 12> Palace;  ///< 22..33, see PalaceIndex
    std::string Spare34;     ///< 34: stays empty

    /// The text at index 0..34; an index outside the record reads as empty.
    const std::string& at(int index) const;
    /// The text at index 0..34 for writing, or nullptr outside the record.
    std::string* slot(int index);

    /// The palace chart: the twelve palace texts joined by one line feed,
    /// none at the end.
    std::string mapText() const;
};

}  // namespace kelmora::chart
