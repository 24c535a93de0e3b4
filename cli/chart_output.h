// A filled chart as the command-line front shows it: one JSON object, or a
// readable Chinese text; and the reasons IsValid gives, in words.
#pragma once

#include <cstdint>
#include <string>

#include "cli/json.h"
#include "platform/script.h"
#include "zelt/zelt.h"

namespace kelmora::cli {

/// Every ChartInfo field by its name (reserved slots left out); texts UTF-8,
/// in the script of shown except the name, which stays as typed.
Json chartToJson(const ChartInfo& chart, const script::Converter& shown = {});

/// Several lines of readable Chinese (UTF-8), ending in a newline, in the
/// script of shown; the name stays as typed.
std::string chartToText(const ChartInfo& chart, const script::Converter& shown = {});

/// Why IsValid refused a record, in Chinese with an English gloss (UTF-8).
std::string refusalText(std::int32_t validity);

}  // namespace kelmora::cli
