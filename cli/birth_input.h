// Birth data from the command line or from a JSON line, as the BirthData
// record that the calendar library takes (with storage for its name).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/json.h"
#include "zelt/zelt.h"

namespace kelmora::cli {

/// A birth as typed. The name is kept here in GBK; record() points into it,
/// so the BirthInput must outlive the record.
struct BirthInput {
    std::string gbkName;
    std::int32_t isMale = 1;
    std::int32_t isLunar = 0;
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t isLeap = 0;

    BirthData record() const;
};

/// Result of reading birth data: the birth, or an error text (UTF-8).
struct BirthParse {
    std::optional<BirthInput> birth;
    std::string error;
};

/// The birth of `--name N (--solar Y-M-D | --lunar Y-M-D [--leap]) --hour H
/// (--male | --female)` (name defaults to empty), given as flag and value
/// pairs in order (a switch with an empty value), as the command line reads
/// them. Names arrive in UTF-8 and are converted to GBK.
BirthParse birthFromFlags(std::span<const std::pair<std::string_view, std::string_view>> flags);

/// Reads one batch line's object: {"name": "张三", "male": 1, "lunar": 0,
/// "y": 2000, "m": 8, "d": 16, "hour": 3, "leap": 0}. Missing keys: name "",
/// male 1, lunar 0, leap 0; y, m, d and hour are required integers. Flags may
/// also be true/false; a number counts as an integer when its value is one
/// (2000.0, 2e3). Other keys are ignored.
BirthParse parseBirthJson(const Json& line);

/// The usage lines of the birth flags, for the subcommands' usage texts.
std::string_view birthFlagsUsage();

}  // namespace kelmora::cli
