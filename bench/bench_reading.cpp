// Speed of the reading: BuildReading alone on composed charts, with the
// texts of the program's own resource library and the installer's settings
// (every section, the whole rule table), the whole result of a birth
// (chart, composition, header and reading) as kelmora-cli and the result
// window compute it, and that result with its JSON answer as
// `kelmora-cli reading --json --batch` writes it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "chart/compose.h"
#include "chart/compose_result.h"
#include "chart/reading.h"
#include "chart/result_settings.h"
#include "cli/reading_json.h"
#include "platform/resource_module.h"
#include "zelt/day_number.h"
#include "zelt/zelt.h"

namespace {

using namespace kelmora;

/// Births spread over the whole range, all hours and both sexes.
std::vector<BirthData> sampleBirths() {
    std::vector<BirthData> births;
    const std::int32_t first = zelt::toDayNumber(zelt::CivilDate{1900, 1, 1});
    const std::int32_t last = zelt::toDayNumber(zelt::CivilDate{2030, 12, 31});
    for (std::int32_t jdn = first, i = 0; jdn <= last; jdn += 97, ++i) {
        const zelt::CivilDate d = zelt::toCivilDate(jdn);
        births.push_back(BirthData{"张三", (i / 24) % 2, 0, d.year, d.month, d.day, i % 24, 0});
    }
    return births;
}

const platform::ResourceModule& library() {
    static const std::unique_ptr<platform::ResourceModule> module =
        platform::ResourceModule::load(std::string(KELMORA_BUILD_DATA_DIR) + "/kelmora.res");
    if (!module) throw std::runtime_error("the resource library is not built");
    return *module;
}

chart::TextLoader libraryTexts() {
    const platform::ResourceModule* module = &library();
    return [module](int id) { return module->LoadString(static_cast<std::uint32_t>(id)); };
}

ChartInfo chartOf(const BirthData& birth) {
    ChartInfo info;
    GetInfo(&info, &birth);
    return info;
}

void BM_BuildReading(benchmark::State& state) {
    setenv("KELMORA_TODAY", "2026-03-01", 1);
    std::vector<chart::ChartData> charts;
    for (const BirthData& birth : sampleBirths())
        charts.push_back(chart::ComposeChart(chartOf(birth)));
    const chart::ResultSettings settings = chart::installedResultSettings();
    const chart::TextLoader texts = libraryTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart::BuildReading(charts[i++ % charts.size()], settings, texts));
    }
}
BENCHMARK(BM_BuildReading);

void BM_BirthToReading(benchmark::State& state) {
    setenv("KELMORA_TODAY", "2026-03-01", 1);
    const std::vector<BirthData> births = sampleBirths();
    const chart::ResultSettings settings = chart::installedResultSettings();
    const chart::TextLoader texts = libraryTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const chart::ChartData data = chart::ComposeChart(chartOf(births[i++ % births.size()]));
        benchmark::DoNotOptimize(chart::ComposeHeader(data));
        benchmark::DoNotOptimize(chart::BuildReading(data, settings, texts));
    }
}
BENCHMARK(BM_BirthToReading);

void BM_BirthToReadingJson(benchmark::State& state) {
    setenv("KELMORA_TODAY", "2026-03-01", 1);
    const std::vector<BirthData> births = sampleBirths();
    const chart::ResultSettings settings = chart::installedResultSettings();
    const chart::TextLoader texts = libraryTexts();
    const script::Converter shown;  // 简体
    std::string answers;
    std::size_t i = 0;
    for (auto _ : state) {
        const chart::ComposedResult result =
            chart::composeResult(chartOf(births[i++ % births.size()]), settings, texts, shown);
        answers.clear();
        cli::writeReadingJson(result, shown, answers);
        benchmark::DoNotOptimize(answers.data());
    }
}
BENCHMARK(BM_BirthToReadingJson);

}  // namespace

BENCHMARK_MAIN();
