#include "chart/compose_result.h"

#include "platform/resource_module.h"

namespace kelmora::chart {

ComposedResult composeResult(const ChartInfo& info, const ResultSettings& settings,
                             const TextLoader& texts) {
    ComposedResult result;
    result.data = ComposeChart(info);
    result.header = ComposeHeader(result.data);
    result.reading = BuildReading(result.data, settings, texts);
    return result;
}

TextLoader libraryTexts(const platform::ResourceModule* library) {
    if (library == nullptr) return [](int) { return std::string(); };
    return [library](int id) { return library->LoadString(static_cast<std::uint32_t>(id)); };
}

}  // namespace kelmora::chart
