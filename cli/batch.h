// The shared shape of the --batch subcommands: one JSON line in, one JSON
// line out, a bad line answered with an error object and the run going on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "cli/commands.h"
#include "cli/json.h"
#include "zelt/zelt.h"

namespace kelmora::cli {

/// {"error": "…", "IsValid": code} for a record the calendar library refuses.
Json refusalObject(std::int32_t validity);

/// The longest batch line read; a longer one is answered with an error object
/// instead of being read whole.
inline constexpr std::size_t kMaxBatchLineBytes = 1024 * 1024;

/// Answers are written in blocks of at least this many bytes, and all that
/// is left when the input ends.
inline constexpr std::size_t kBatchOutputBlockBytes = 64 * 1024;

/// Reads births as JSON lines from io.in and writes exactly one answer line
/// per line: the result of answer for a valid record, else an error object.
int runBatchLines(CommandIo io, const std::function<Json(const BirthData&)>& answer);

/// The same for answers written as JSON text: answer appends one line (as
/// jsonText writes, without its line feed) to the text it is handed, which
/// holds the answers not yet written out.
using BatchTextAnswer = std::function<void(const BirthData&, std::string& answers)>;
int runBatchTextLines(CommandIo io, const BatchTextAnswer& answer);

}  // namespace kelmora::cli
