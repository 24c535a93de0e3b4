// A filled chart as the command-line front shows it: one JSON object, or a
// readable Chinese text; and the reasons IsValid gives, in words.
#pragma once

#include <cstdint>
#include <string>

#include "cli/json.h"
#include "zelt/zelt.h"

namespace kelmora::cli {

/// Every ChartInfo field by its name (reserved slots left out); texts UTF-8.
Json chartToJson(const ChartInfo& chart);

/// Several lines of readable Chinese (UTF-8), ending in a newline.
std::string chartToText(const ChartInfo& chart);

/// Why IsValid refused a record, in Chinese with an English gloss (UTF-8).
std::string refusalText(std::int32_t validity);

}  // namespace kelmora::cli
