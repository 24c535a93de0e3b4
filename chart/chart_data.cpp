/*
 * Gives ChartData its index view: a table of member pointers maps indices 0..21 to the named
 * texts, 22..33 to the twelve Palace entries and 34 to Spare34, and at() reads through it.
 * mapText() joins the palace texts into one text.
 */
#include "chart/chart_data.h"

namespace kelmora::chart {
namespace {

using Member = std::string ChartData::*;

// The members before the palaces, in index order 0..21.
constexpr std::array<Member, kDataPalace> kLeadingMembers{
    &ChartData::Name,       &ChartData::Sex,       &ChartData::Calendar,   &ChartData::SolarYear,
    &ChartData::SolarMonth, &ChartData::SolarDay,  &ChartData::SolarHour,  &ChartData::LunarYear,
    &ChartData::LunarMonth, &ChartData::LunarDay,  &ChartData::HourBranch, &ChartData::Sign,
    &ChartData::YearSymb,   &ChartData::MonthSymb, &ChartData::DateSymb,   &ChartData::HourSymb,
    &ChartData::Weekday,    &ChartData::Animal,    &ChartData::Spare18,    &ChartData::Weigh,
    &ChartData::ThisYear,   &ChartData::NextYear,
};
// This check keeps the palace block and Spare34 where slotOf expects them, so moving the index
// constants breaks the build rather than making at() read the wrong member.
static_assert(kDataPalace + 12 == kDataSpare34 && kDataSpare34 + 1 == kDataCount);

// One body for the const and the mutable access.
template <typename Data>
auto slotOf(Data& data, int index) -> decltype(&data.Name) {
    // An index such as -1 or 35 gives null, which at() turns into the shared empty string.
    if (index < 0 || index >= kDataCount) return nullptr;
    if (index < kDataPalace) return &(data.*kLeadingMembers[static_cast<std::size_t>(index)]);
    if (index < kDataSpare34) return &data.Palace[static_cast<std::size_t>(index - kDataPalace)];
    return &data.Spare34;
}

}  // namespace

const std::string& ChartData::at(int index) const {
    static const std::string empty;
    const std::string* text = slotOf(*this, index);
    return text ? *text : empty;
}

std::string ChartData::mapText() const {
    // One byte per palace is counted for the line feeds, one more than the eleven needed, plus
    // every text's length, so the appends below never reallocate.
    std::size_t bytes = Palace.size();
    for (const std::string& palace : Palace) bytes += palace.size();
    std::string text;
    text.reserve(bytes);
    for (std::size_t k = 0; k < Palace.size(); ++k) {
        if (k > 0) text += '\n';
        text += Palace[k];
    }
    return text;
}

}  // namespace kelmora::chart
