// The JSON answer of `kelmora-cli reading --json` for one composed result:
// the chart's texts, the header, the five sections and the verse. It is
// written straight as text, appended to a buffer: a reading holds thousands
// of bytes of text, and batches of them are read by the thousand.
#pragma once

#include <string>

#include "chart/compose_result.h"
#include "platform/script.h"

namespace kelmora::cli {

/// Appends the answer (one line, without its line feed) to out; the chart's
/// own texts are shown in the script of shown too, the name as typed.
void writeReadingJson(const chart::ComposedResult& r, const script::Converter& shown,
                      std::string& out);

}  // namespace kelmora::cli
