// Western star signs (星座) by the civil date.
#pragma once

#include <string_view>

namespace kelmora::zelt {

/// Sign of a civil month and day, [0, 11]: 白羊 = 0, 金牛, 双子, 巨蟹, 狮子, 处女,
/// 天秤, 天蝎, 射手, 摩羯, 水瓶, 双鱼 = 11.
int westernSign(int month, int day);

/// The sign's name with 座, GBK.
std::string_view westernSignName(int sign);

}  // namespace kelmora::zelt
