// The whole result of one chart, composed in the one order its steps need:
// ComposeChart (the 35 texts of ChartData), ComposeHeader (the header
// panel's values, the three summary lines and the palace chart) and
// BuildReading (the verse and the five sections). The result window,
// kelmora-cli, the tests and the benchmarks all take it from here, so no
// caller repeats the steps or runs one of them twice.
#pragma once

#include "chart/chart_data.h"
#include "chart/compose.h"
#include "chart/reading.h"
#include "chart/result_settings.h"
#include "platform/script.h"
#include "zelt/zelt.h"

namespace kelmora::platform {
class ResourceModule;
}

namespace kelmora::chart {

/// What one calculation shows and prints (GBK texts). The header and the
/// reading are in the script they are shown in; data keeps the chart's own
/// texts, which the reading rules match.
struct ComposedResult {
    ChartData data;
    HeaderTexts header;
    Reading reading;
};

/// The composition and the reading of a chart record, with the layout
/// limits and rule ranges of settings and the texts of texts, shown in the
/// script of shown (the name as typed).
ComposedResult composeResult(const ChartInfo& info, const ResultSettings& settings,
                             const TextLoader& texts, const script::Converter& shown = {});

/// The texts of a resource library by string id, as a resource load gives
/// them (at most 1099 bytes); without a library every text is missing.
TextLoader libraryTexts(const platform::ResourceModule* library);

}  // namespace kelmora::chart
