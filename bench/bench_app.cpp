// The windows' speed goals: start to a painted main window, "推算" to a
// painted result window, and one frame of the running status text, measured
// on the offscreen platform with the real resource library and a temporary
// settings store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/ui/main_form.h"
#include "chart/ui/result_form.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "ticker/ui/statustxt.h"

namespace {

using kelmora::app::MainFormEnvironment;
using kelmora::app::TMainForm;

std::filesystem::path prepareStore() {
    const auto dir = std::filesystem::temp_directory_path() / "kelmora-bench";
    std::filesystem::create_directories(dir);
    const auto data = std::filesystem::path(KELMORA_BUILD_DATA_DIR);
    std::ofstream out(dir / "registry.reg", std::ios::binary | std::ios::trunc);
    out << "Windows Registry Editor Version 5.00\r\n\r\n"
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn]\r\n\r\n"
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n"
        << "\"Resource\"=\"" << (data / "kelmora.res").string() << "\"\r\n"
        << "\"Methd\"=\"" << (data / "kelmora-data.res").string() << "\"\r\n\r\n"
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n\"Sound\"="
           "\"0\"\r\n\r\n"
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n"
        << "\"DispMap\"=\"1\"\r\n";
    for (const auto& [name, value] : kelmora::chart::installedRuleRangeValues())
        out << "\"" << name << "\"=\"" << value << "\"\r\n";
    return dir / "registry.reg";
}

MainFormEnvironment environment() {
    static const auto registry = prepareStore();
    return MainFormEnvironment{registry, KELMORA_BUILD_DATA_DIR,
                               [] { return kelmora::platform::SoundDeviceCounts{}; }};
}

void StartToPaintedMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        TMainForm form(environment());
        form.show();
        benchmark::DoNotOptimize(form.grab());
        form.hide();
    }
}
BENCHMARK(StartToPaintedMainWindow)->Unit(benchmark::kMillisecond);

void CalculateToPaintedResultWindow(benchmark::State& state) {
    TMainForm form(environment());
    form.show();
    form.widgets().e_Year->setText(QStringLiteral("1975"));
    form.widgets().e_Month->setText(QStringLiteral("8"));
    form.widgets().e_Day->setText(QStringLiteral("23"));
    form.widgets().e_Hour->setText(QStringLiteral("5"));
    for (auto _ : state) {
        form.CaluateExecute();
        auto* result = form.findChild<kelmora::chart::TfmResult*>();
        benchmark::DoNotOptimize(result->grab());
        state.PauseTiming();
        delete result;
        state.ResumeTiming();
    }
}
BENCHMARK(CalculateToPaintedResultWindow)->Unit(benchmark::kMillisecond);

// A resize repaints the whole tiled background: the picture is read once,
// so each paint only copies tiles (goal: well under a 60 Hz frame).
void RepaintOfTheTiledMainWindowAfterAResize(benchmark::State& state) {
    TMainForm form(environment());
    form.show();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        form.resize(large ? QSize(1920, 1080) : QSize(1280, 1024));
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(RepaintOfTheTiledMainWindowAfterAResize)->Unit(benchmark::kMillisecond);

// One frame of the running status text on the window's thread, from the
// frame's arithmetic to the pixels handed to the display: the part of the
// ticker's cost that is the program's own work, not the wake-ups. Run it
// with QT_QPA_PLATFORM=xcb on an X server for the real display path.
void StatusTextFrame(benchmark::State& state) {
    TMainForm form(environment());
    form.resize(1280, 1024);
    form.show();
    const auto running = [] {
        return kelmora::ticker::StatusTicker != nullptr && kelmora::ticker::StatusTicker->FReady();
    };
    QElapsedTimer waited;
    waited.start();
    while (!running() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (!running()) {
        state.SkipWithError("the status text never started");
        return;
    }
    auto* ticker = kelmora::ticker::StatusTicker;
    for (auto _ : state) {
        QMetaObject::invokeMethod(ticker, "Tick", Qt::DirectConnection);
    }
}
BENCHMARK(StatusTextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
