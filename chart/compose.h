// Chart composition: turns the calendar library's chart record into the 35
// texts of ChartData, and those into the result window's header texts.
#pragma once

#include "chart/chart_data.h"
#include "zelt/zelt.h"

#include <string>
#include <vector>

namespace kelmora::chart {

/// Writes every text of a fresh record from the chart record. A null text
/// pointer reads as empty. An index outside its table (the calendar library
/// delivers none) gives an empty word rather than a read out of bounds: a star
/// whose branch is out of range is left out of every palace, a palace whose
/// branch is out of range reads "命宫():".
ChartData ComposeChart(const ChartInfo& info);

/// The header panel's value labels, the three summary lines printed as the
/// page header, and the palace chart as one text (all GBK).
struct HeaderTexts {
    std::string lbName;
    std::string lbSex;
    std::string lbStar;
    std::string lbAnimal;
    std::string lbWeigh;
    std::string lbSolar;
    std::string lbLunar;
    std::string lbYearSymb;
    std::string lbMonthSymb;
    std::string lbDateSymb;
    std::string lbHourSymb;
    std::vector<std::string> headerLines;  ///< three summary lines
    std::string mapText;                   ///< the twelve palace texts joined with "\n"
};

HeaderTexts ComposeHeader(const ChartData& data);

/// Each decimal digit by its numeral: 1975 → 一九七五, 2000 → 二零零零.
/// A negative number gives the empty text.
std::string lunarYearText(int year);

/// 一 … 九, 十, 十一, 十二, with 闰 in front for a leap month; empty outside 1-12.
std::string lunarMonthText(int month, bool leap);

/// 一 … 十, 十一 … 十九, 二十, 二十一 … 二十九, 三十; empty outside 1-30.
std::string lunarDayText(int day);

}  // namespace kelmora::chart
