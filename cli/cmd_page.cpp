// `kelmora-cli page`: the printed page of one birth, drawn by the same page
// composition as the preview — as a PDF, as a PNG, or as the list of its
// drawing operations (JSON lines) for checking a layout without pixels.
// Runs on Qt's offscreen platform: no display is needed.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "cli/birth_input.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/json.h"
#include "cli/reading_context.h"
#include "cli/script_option.h"
#include "platform/gbk.h"
#include "platform/painter_canvas.h"
#include "platform/recording_canvas.h"
#include "print/output/page_output.h"
#include "print/page.h"
#include "zelt/today.h"

namespace kelmora::cli {
namespace {

// Joins the shared birth-flag usage, with its first character dropped, to this command's output
// flags, the script flag's usage and the resources flag.
std::string usage() {
    return "用法 (usage):\n"
           "  kelmora-cli page" +
           std::string(birthFlagsUsage().substr(1)) +
           "      [--pdf 文件]          页面存为 PDF (the page as a PDF file)\n"
           "      [--png 文件 [--dpi N]] 页面存为 PNG，默认 96 dpi，24 至 600 (the page as a PNG)\n"
           "      [--ops]               以 JSON 行列出每个绘图操作 (every drawing operation as "
           "JSON "
           "lines)\n" +
           scriptFlagUsage() +
           "      [--resources 路径]    资源库文件 (the resource library; default: the settings "
           "store's \"Resource\", else the data folder's)\n"
           "  至少要一种输出 (at least one of --pdf, --png, --ops)。日期行取今天，或 "
           "KELMORA_TODAY。\n";
}

// A colour becomes a JSON array [r, g, b] of ints. The font and pen ops use it, and so does a
// brush that is not clear.
Json colour(platform::Color c) {
    return Json::array({static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
}

Json rect(const platform::Rect& r) {
    return Json{{"x", r.left}, {"y", r.top}, {"w", r.width}, {"h", r.height}};
}

// std::visit calls the overload matching each recorded CanvasOp alternative. Each overload yields
// one JSON object whose "op" key names the kind. Measured and drawn text is held in GBK and turned
// into UTF-8 here, so the JSON lines are UTF-8 throughout.
struct OpToJson {
    Json operator()(const platform::canvas_op::Measure& m) const {
        return Json{{"op", "measure"},
                    {"text", gbk::toUtf8(m.text)},
                    {"w", m.extent.width},
                    {"h", m.extent.height}};
    }
    Json operator()(const platform::canvas_op::Font& f) const {
        return Json{{"op", "font"},
                    {"face", f.font.face},
                    {"size", f.font.size},
                    {"color", colour(f.font.color)},
                    {"bold", f.font.bold}};
    }
    Json operator()(const platform::canvas_op::Text& t) const {
        return Json{{"op", "text"}, {"x", t.x}, {"y", t.y}, {"text", gbk::toUtf8(t.text)}};
    }
    Json operator()(const platform::canvas_op::TransparentText& t) const {
        return Json{{"op", "transparent_text"}, {"on", t.transparent}};
    }
    Json operator()(const platform::canvas_op::Pen& p) const {
        return Json{{"op", "pen"}, {"color", colour(p.color)}, {"width", p.width}};
    }
    Json operator()(const platform::canvas_op::Line& l) const {
        return Json{{"op", "line"}, {"x1", l.x1}, {"y1", l.y1}, {"x2", l.x2}, {"y2", l.y2}};
    }
    Json operator()(const platform::canvas_op::Brush& b) const {
        // A clear brush is written with a null color. This keeps "no fill" apart from every real
        // colour.
        return Json{{"op", "brush"}, {"color", b.clear ? Json() : colour(b.color)}};
    }
    Json operator()(const platform::canvas_op::Rectangle& r) const {
        return Json{{"op", "rectangle"}, {"rect", rect(r.rect)}};
    }
    Json operator()(const platform::canvas_op::FillRect& r) const {
        return Json{{"op", "fill_rect"}, {"rect", rect(r.rect)}};
    }
    Json operator()(const platform::canvas_op::Picture& p) const {
        return Json{{"op", "picture"},
                    {"name", p.name},
                    {"rect", rect(p.rect)},
                    {"rop", p.op == platform::RasterOp::And ? "and" : "copy"}};
    }
};

// Accepts one to four ASCII digits, so the value is at most 9999 and cannot overflow. It then
// checks the print module's PNG range. On any failure dpi is left as it was and false is returned.
// For example, "072" gives 72, while "+96", "96.0" and "10000" are rejected.
bool parseDpi(std::string_view text, int& dpi) {
    if (text.empty() || text.size() > 4) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < print::kMinPngDpi || value > print::kMaxPngDpi) return false;
    dpi = value;
    return true;
}

}  // namespace

int runPage(std::span<const std::string_view> args, CommandIo io) {
    const CommandRun run("page", usage(), io);
    if (CommandRun::asksForHelp(args)) return run.help();
    const CommandLine line = readCommandLine(
        args,
        {.birth = true, .switches = {"--ops"}, .valued = {"--pdf", "--png", "--dpi", kScriptFlag}});
    if (!line.problem.empty()) return run.usageError(line.problem);
    const std::string_view pdfFile = line.value("--pdf").value_or(std::string_view());
    const std::string_view pngFile = line.value("--png").value_or(std::string_view());
    const bool ops = line.has("--ops");
    int dpi = print::kDefaultPngDpi;
    // dpi stays kDefaultPngDpi unless --dpi is given. A bad --dpi value is a usage error even when
    // no PNG is asked for.
    if (const auto value = line.value("--dpi"); value && !parseDpi(*value, dpi)) {
        return run.usageError("--dpi 须为 24 至 600 的整数 (an integer from 24 to 600): " +
                              std::string(*value));
    }
    const BirthParse parsed = line.birth();
    if (!parsed.birth) return run.usageError(parsed.error);
    // The output check comes after the birth check, so a bad birth is reported first.
    if (pdfFile.empty() && pngFile.empty() && !ops) {
        return run.usageError("没有指定输出 (no output: --pdf, --png or --ops)");
    }
    const ChosenScript chosen = chosenScript(line, false, run);
    if (!chosen.problem.empty()) return run.usageError(chosen.problem);

    const auto resources = line.value(kResourcesFlag);
    ReadingContext context;
    // A failed load has already reported through run. Only the refusal status is returned here.
    if (!loadReadingContext(resources.value_or(std::string_view()), resources.has_value(), context,
                            run)) {
        return kExitRefused;
    }
    context.shown = chosen.shown;
    const BirthData record = parsed.birth->record();
    // IsValid gives 0 for a usable birth. Any other code goes to refuseBirth, which reports it,
    // and nothing is drawn.
    if (const std::int32_t validity = IsValid(&record); validity != 0) {
        return run.refuseBirth(validity, false);
    }
    const ReadingResult result = computeReading(record, context);
    const print::PageContent page =
        print::makePageContent(result.reading, result.header.headerLines, context.settings,
                               context.preview, context.shown);
    const print::PictureLoader pictures = print::resourcePictures(context.resources.get());
    // The date is taken once, so the ops, the PDF and the PNG all carry the same date line.
    const zelt::CivilDate today = zelt::today();

    // The application object is created before any of the painter-based measuring or rendering
    // below.
    ensureGuiApplication();
    std::vector<std::string> missing;
    // Gathers the report messages of every output and keeps only the first copy of each. A picture
    // missing from both the PDF and the PNG is then warned about once, after all outputs are done.
    auto note = [&missing](const print::PageReport& report) {
        for (const std::string& message : report.messages) {
            if (std::find(missing.begin(), missing.end(), message) == missing.end()) {
                missing.push_back(message);
            }
        }
    };
    int status = kExitOk;
    if (ops) {
        // The window's paper at zoom 1, measured with the window's fonts.
        platform::RecordingCanvas canvas(platform::painterMeasurer(96.0));
        // The drawing is recorded rather than rendered. Its report joins the others like any real
        // output's.
        note(print::DrawPage(page, canvas, 1.0f, print::kPaperWidth, print::kPaperHeight, pictures,
                             today));
        // One JSON object per line, in the order the page drew them.
        for (const platform::CanvasOp& op : canvas.ops()) {
            io.out << jsonText(std::visit(OpToJson{}, op)) << '\n';
        }
    }
    // The report is noted before the file is written, so missing pictures are still warned about
    // when saving fails. A failed save sets status through run.refuse but does not stop the other
    // output.
    auto save = [&](std::string_view file, const print::PageBytes& bytes) {
        note(bytes.report);
        const std::string problem = print::savePageFile(std::string(file), bytes.bytes);
        if (!problem.empty()) status = run.refuse(problem);
    };
    if (!pdfFile.empty()) save(pdfFile, print::pagePdf(page, pictures, today));
    if (!pngFile.empty()) save(pngFile, print::pagePng(page, dpi, pictures, today));
    // Warnings do not change the exit status. Only a failed save makes it nonzero.
    for (const std::string& message : missing) run.warn(message);
    return status;
}

}  // namespace kelmora::cli
