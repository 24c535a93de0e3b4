/*
 * Builds one chart's full result in the order its steps need: the chart texts first, since both
 * the header and the reading are derived from them. It also turns a resource library into a text
 * loader.
 */
#include "chart/compose_result.h"

#include "chart/script_view.h"
#include "platform/resource_module.h"

namespace kelmora::chart {

ComposedResult composeResult(const ChartInfo& info, const ResultSettings& settings,
                             const TextLoader& texts, const script::Converter& shown) {
    ComposedResult result;
    result.data = ComposeChart(info);
    result.header = inScript(ComposeHeader(result.data), shown);
    result.reading = BuildReading(result.data, settings, texts, shown);
    return result;
}

TextLoader libraryTexts(const platform::ResourceModule* library) {
    if (library == nullptr) return [](int) { return std::string(); };
    // The loader keeps the pointer, so the library must outlive it.
    return [library](int id) { return library->LoadString(static_cast<std::uint32_t>(id)); };
}

}  // namespace kelmora::chart
