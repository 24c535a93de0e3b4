// What the reading and the page subcommands share: the resource library and
// the settings as the program finds them, and the reading of one birth.
#pragma once

#include <memory>
#include <string_view>

#include "chart/compose_result.h"
#include "chart/result_settings.h"
#include "cli/commands.h"
#include "platform/resource_module.h"
#include "platform/script.h"
#include "print/preview_settings.h"
#include "zelt/zelt.h"

namespace kelmora::cli {

/// What every birth of one run shares.
struct ReadingContext {
    std::unique_ptr<platform::ResourceModule> resources;
    chart::ResultSettings settings;
    print::PreviewSettings preview;
    script::Converter shown;  ///< the script of what the run prints
};

/// The resource library from --resources (haveFlag), else the store's
/// "Resource" when its file is there, else the data folder's; and the "Result"
/// and preview settings of the store, the installer's value standing in for
/// each the store lacks (all of them on a fresh account, or when the store
/// cannot be read: said once on standard error). The store is never written.
/// Returns false, with the reason on standard error, when the run cannot go
/// on: a library named on the command line that cannot be loaded, or a
/// setting stored with the wrong type. Without a library the reading falls
/// back to its default texts.
bool loadReadingContext(std::string_view resourcesFlag, bool haveFlag, ReadingContext& context,
                        const CommandRun& run);

/// The composition and the reading of one accepted birth record, its header
/// and reading in the context's script (the chart's own texts as they are).
using ReadingResult = chart::ComposedResult;

ReadingResult computeReading(const BirthData& record, const ReadingContext& context);

}  // namespace kelmora::cli
