// `kelmora-cli board`: the palace board of one birth, as the 布局 tab paints
// it, written to an SVG (text stays text) or a PNG file.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <charconv>
#include <ostream>
#include <string>

#include "chart/board_layout.h"
#include "chart/board_paint.h"
#include "chart/compose.h"
#include "chart/script_view.h"
#include "cli/birth_input.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "cli/script_option.h"
#include "platform/atomic_file.h"
#include "platform/painter_canvas.h"
#include "zelt/today.h"
#include "zelt/zelt.h"

namespace kelmora::cli {
namespace {

std::string usage() {
    return "用法 (usage):\n"
           "  kelmora-cli board" +
           std::string(birthFlagsUsage().substr(1)) +
           "      (--svg 文件 | --png 文件 [--size 像素])   写出命盘图 (write the board: SVG with "
           "text as text, or PNG; --size is the PNG's side, default 1000)\n"
           "      [--resources 路径]   接受而不使用：命盘图不需要资源库 (accepted, not used)\n" +
           scriptFlagUsage();
}

constexpr int kSvgSide = 800;
constexpr int kMinSide = 200;
constexpr int kMaxSide = 8000;

// Paints the board on a painter of a side × side device.
void paint(QPainter& painter, const chart::BoardLayout& board, int side) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(0, 0, side, side, Qt::white);
    platform::PainterCanvas canvas(painter, 96.0);
    const int margin = side / 40;
    chart::paintBoard(canvas, board, {margin, margin, side - 2 * margin, side - 2 * margin});
}

// The design faces as an SVG font list: the face itself, the installed font
// that stands in for it here, and a generic family, so other viewers find one.
QByteArray withFallbackFaces(QByteArray svg) {
    svg.replace("font-family=\"宋体\"",
                "font-family=\"宋体, SimSun, 'AR PL SungtiL GB', 'Noto Serif CJK SC', serif\"");
    svg.replace("font-family=\"楷体_GB2312\"",
                "font-family=\"楷体_GB2312, KaiTi, 'AR PL KaitiM GB', serif\"");
    return svg;
}

QByteArray svgBytes(const chart::BoardLayout& board) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kSvgSide, kSvgSide));
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("命盘"));
    {
        QPainter painter(&svg);
        paint(painter, board, kSvgSide);
    }
    return withFallbackFaces(buffer.data());
}

QByteArray pngBytes(const chart::BoardLayout& board, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 per inch, so a point is 4/3 of a pixel
    image.setDotsPerMeterY(3780);
    {
        QPainter painter(&image);
        paint(painter, board, side);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

}  // namespace

int runBoard(std::span<const std::string_view> args, CommandIo io) {
    const CommandRun run("board", usage(), io);
    if (CommandRun::asksForHelp(args)) return run.help();
    // --resources is taken like everywhere and not used: the board needs no texts.
    const CommandLine line =
        readCommandLine(args, {.birth = true, .valued = {"--svg", "--png", "--size", kScriptFlag}});
    if (!line.problem.empty()) return run.usageError(line.problem);
    const BirthParse parsed = line.birth();
    if (!parsed.birth) return run.usageError(parsed.error);

    const std::string_view svgPath = line.value("--svg").value_or(std::string_view());
    const std::string_view pngPath = line.value("--png").value_or(std::string_view());
    int side = 1000;
    if (const auto value = line.value("--size")) {
        const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), side);
        if (ec != std::errc() || end != value->data() + value->size() || side < kMinSide ||
            side > kMaxSide) {
            return run.usageError("--size 须为 " + std::to_string(kMinSide) + " 到 " +
                                  std::to_string(kMaxSide) + " 的整数 (an integer in range)");
        }
    }
    if (svgPath.empty() == pngPath.empty())
        return run.usageError("请给出 --svg 或 --png 之一 (give one of --svg and --png)");
    const ChosenScript chosen = chosenScript(line, false, run);
    if (!chosen.problem.empty()) return run.usageError(chosen.problem);

    const BirthData record = parsed.birth->record();
    if (const std::int32_t validity = IsValid(&record); validity != 0)
        return run.refuseBirth(validity, false);
    ChartInfo info;
    GetInfo(&info, &record);
    const chart::HeaderTexts header = chart::ComposeHeader(chart::ComposeChart(info));
    const chart::BoardLayout board = chart::inScript(
        chart::layOutBoard(info, header, zelt::today()), chosen.shown, header.lbName);

    ensureGuiApplication();
    // Through the program's one file write: a device or a pipe is written
    // into, never replaced, and a failure says why.
    const std::string path(svgPath.empty() ? pngPath : svgPath);
    const QByteArray bytes = svgPath.empty() ? pngBytes(board, side) : svgBytes(board);
    if (bytes.isEmpty()) return run.refuse("无法生成命盘图 (cannot draw the board): " + path);
    const std::string problem = platform::writeFileOrExplain(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!problem.empty()) return run.refuse(problem);
    return kExitOk;
}

}  // namespace kelmora::cli
