// Sign boundaries and names.
#include "zelt/western_sign.h"

#include <array>
#include <string>

#include "platform/gbk.h"

namespace kelmora::zelt {
namespace {

// First day of the sign that begins in each month (January: 水瓶 from the 20th).
constexpr std::array kFirstDay{20, 19, 21, 20, 21, 22, 23, 23, 23, 24, 23, 22};
static_assert(kFirstDay.size() == 12);
// Sign that begins in each month; the days before belong to the one before it.
constexpr std::array kSignBeginning{10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
static_assert(kSignBeginning.size() == 12);

constexpr std::array<std::string_view, 12> kNames = {
    "白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座",
    "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座",
};
static_assert(kNames.back() == "双鱼座");

}  // namespace

int westernSign(int month, int day) {
    const auto m = static_cast<std::size_t>(month - 1);
    const int beginning = kSignBeginning[m];
    return day >= kFirstDay[m] ? beginning : (beginning + 11) % 12;
}

std::string_view westernSignName(int sign) {
    static const auto names = [] {
        std::array<std::string, kNames.size()> texts;
        for (std::size_t i = 0; i < kNames.size(); ++i) texts[i] = gbk::fromUtf8(kNames[i]);
        return texts;
    }();
    return names[static_cast<std::size_t>(sign)];
}

}  // namespace kelmora::zelt
