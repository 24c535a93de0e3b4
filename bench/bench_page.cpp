// The page's speed goals: DrawPage on screen (under 10 ms), the page as a PDF
// (under 200 ms) and "预览" to a painted preview (under 50 ms), on the
// offscreen platform with the real resource library and a reading that uses
// every rule section.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ui/preview_opener.h"
#include "chart/ui/result_form.h"
#include "platform/gbk.h"
#include "platform/painter_canvas.h"
#include "platform/resource_module.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "print/output/page_output.h"
#include "print/ui/view_form.h"
#include "zelt/zelt.h"

namespace {

using kelmora::chart::TfmResult;
namespace print = kelmora::print;

std::filesystem::path prepareStore() {
    const auto dir = std::filesystem::temp_directory_path() / "kelmora-bench-page";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "registry.reg", std::ios::binary | std::ios::trunc);
    out << "Windows Registry Editor Version 5.00\r\n\r\n"
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn]\r\n\r\n"
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\r\n"
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Result]\r\n"
        << "\"VornEnd\"=\"271\"\r\n\"LoveStart\"=\"271\"\r\n\"LoveEnd\"=\"398\"\r\n"
        << "\"PowerStart\"=\"398\"\r\n\"PowerEnd\"=\"469\"\r\n\"LuckStart\"=\"469\"\r\n"
        << "\"LuckEnd\"=\"509\"\r\n";
    return dir / "registry.reg";
}

/// A result window of a known birth with its full reading.
struct Fixture {
    std::unique_ptr<kelmora::platform::ResourceModule> library =
        kelmora::platform::ResourceModule::load(KELMORA_BUILD_DATA_DIR "/kelmora.res");
    std::filesystem::path registry = prepareStore();
    std::unique_ptr<TfmResult> result;

    Fixture() {
        result = std::make_unique<TfmResult>(nullptr, registry, library.get(),
                                             kelmora::app::previewOpener());
        const std::string name = kelmora::gbk::fromUtf8("张三");
        BirthData birth{name.c_str(), 1, 0, 1975, 8, 23, 5, 0};
        ChartInfo info{};
        GetInfo(&info, &birth);
        result->Compose(info);
        result->setGeometry(0, 0, 800, 560);
        result->show();
    }

    print::PageContent page() const {
        return print::makePageContent(result->FReading(), result->FHeaderLines(),
                                      result->FSettings(), print::PreviewSettings{});
    }
};

// Made once and never freed: its window must not outlive the application,
// whose end comes before that of a static object.
Fixture& fixture() {
    static Fixture* f = new Fixture;
    return *f;
}

// The paper's backing store is a raster image, as a widget's is.
void DrawPageOnScreen(benchmark::State& state) {
    const print::PageContent page = fixture().page();
    const print::PictureLoader pictures = print::resourcePictures(fixture().library.get());
    QImage paper(print::kPaperWidth, print::kPaperHeight, QImage::Format_RGB32);
    paper.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&paper);
        kelmora::platform::PainterCanvas canvas(painter, 96.0);
        benchmark::DoNotOptimize(print::DrawPage(page, canvas, 1.0f, print::kPaperWidth,
                                                 print::kPaperHeight, pictures, {2026, 12, 12}));
    }
}
BENCHMARK(DrawPageOnScreen)->Unit(benchmark::kMillisecond);

void PageToPdf(benchmark::State& state) {
    const print::PageContent page = fixture().page();
    const print::PictureLoader pictures = print::resourcePictures(fixture().library.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(print::pagePdf(page, pictures, {2026, 12, 12}).bytes.size());
    }
}
BENCHMARK(PageToPdf)->Unit(benchmark::kMillisecond);

void PreviewToPaintedPreview(benchmark::State& state) {
    TfmResult& result = *fixture().result;
    for (auto _ : state) {
        result.widgets().Print->trigger();
        auto* view = result.findChild<print::TfmView*>();
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(PreviewToPaintedPreview)->Unit(benchmark::kMillisecond);

}  // namespace
