// kelmora-cli page, run in-process: the operations of the page on the
// recording canvas, and the page as PDF and PNG files.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "cli/json.h"
#include "platform/atomic_file.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/pdf_render.h"
#include "tests/support/scoped_env.h"

namespace kelmora::cli {
namespace {

namespace fs = std::filesystem;

// Path of the resource file, made by joining the build-time directory macro to the file name;
// every call to page passes it with --resources.
const std::string kResources = KELMORA_BUILD_DATA_DIR "/kelmora.res";

// Everything one in-process run leaves behind: the exit status and the text written to the output
// and error streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Holds KELMORA_TODAY at 2026-03-01 for the whole test, so the date line on the page is fixed and
// the last text can be matched exactly; dir_ from TempFolder is where files are written.
class PageCommand : public kelmora::testing::TempFolder {
  protected:
    const kelmora::testing::ScopedEnv today_{"KELMORA_TODAY", "2026-03-01"};

    // Always gives the same person, and puts each test's flags after those fixed arguments. The
    // string_views in extra must outlive the call.
    Outcome page(std::vector<std::string_view> extra) {
        std::vector<std::string_view> args{"--name", "张三",   "--solar",     "1975-8-23", "--hour",
                                           "5",      "--male", "--resources", kResources};
        args.insert(args.end(), extra.begin(), extra.end());
        // An empty input stream, so any read of standard input sees its end at once.
        std::istringstream in;
        std::ostringstream out, err;
        const int status = runPage(args, CommandIo{in, out, err});
        return {status, out.str(), err.str()};
    }
};

// Parses each output line on its own. A line that fails is reported as a test failure and left
// out, which shifts later indexes; callers check the count before indexing.
std::vector<Json> jsonLines(const std::string& text) {
    std::vector<Json> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string error;
        auto value = parseJsonLine(line, error);
        EXPECT_TRUE(value) << line << ": " << error;
        if (value) values.push_back(*value);
    }
    return values;
}

// Gives an empty string when the key is missing or not a string, so a wrong op fails the
// comparison instead of throwing.
std::string field(const Json& v, const char* key) {
    const auto f = v.find(key);
    return f != v.end() && f->is_string() ? f->get<std::string>() : std::string();
}

// Gives -1 for a missing or non-numeric key, a value none of the positions checked here expects.
int number(const Json& v, const char* key) {
    const auto f = v.find(key);
    return f != v.end() && f->is_number() ? f->get<int>() : -1;
}

TEST_F(PageCommand, OpsListTheLayoutAtZoomOne) {
    const Outcome o = page({"--ops"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const auto ops = jsonLines(o.out);
    // Also guards the indexing of ops[0] to ops[3] below.
    ASSERT_GT(ops.size(), 40u);
    EXPECT_EQ(field(ops[0], "op"), "transparent_text");
    EXPECT_EQ(field(ops[1], "op"), "font");
    EXPECT_EQ(field(ops[1], "face"), "MS Sans Serif");
    EXPECT_EQ(number(ops[1], "size"), 10);
    EXPECT_EQ(field(ops[2], "text"), "测试字高");
    EXPECT_GT(number(ops[3], "w"), 40) << "four characters of the window's font";

    // Pointers into ops stay valid because ops is not changed after this.
    std::vector<const Json*> texts, lines, pictures;
    for (const auto& op : ops) {
        if (field(op, "op") == "text") texts.push_back(&op);
        if (field(op, "op") == "line") lines.push_back(&op);
        if (field(op, "op") == "picture") pictures.push_back(&op);
    }
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(field(*pictures[0], "name"), "ln11");
    EXPECT_EQ(field(*pictures[0], "rop"), "and");
    EXPECT_EQ(number(pictures[0]->at("rect"), "x"), 40);
    EXPECT_EQ(field(*pictures[2], "name"), "ln12");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(number(*lines[0], "y1"), 200) << "yA with three header lines";
    EXPECT_EQ(number(*lines[1], "y1"), 240) << "yB";
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(field(*texts[0], "text"), "Kelmora");
    EXPECT_EQ(number(*texts[0], "y"), 90);
    EXPECT_EQ(number(*texts[1], "y"), 140);
    EXPECT_NE(field(*texts[1], "text").find("张三"), std::string::npos);
    EXPECT_EQ(field(*texts.back(), "text"), "推算日期：2026 年 3 月 1 日");
}

TEST_F(PageCommand, WritesThePageAsPdfAndPng) {
    const fs::path pdf = dir_ / "page.pdf", png = dir_ / "page.png";
    // The c_str() views point into pdf and png, which live until the test ends.
    const Outcome o = page({"--pdf", pdf.c_str(), "--png", png.c_str(), "--dpi", "48"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_EQ(kelmora::testing::pdfPageCount(pdf), 1);
    EXPECT_NE(kelmora::testing::pdfText(pdf).find("张三"), std::string::npos);
    const QImage image(QString::fromStdString(png.string()));
    // Worked: at 48 dpi each side is half of 794 × 1123, so 397 and 561.5, which the test expects
    // to come out as 561.
    EXPECT_EQ(image.size(), QSize(397, 561)) << "794 × 1123 at half the paper's resolution";
    // Masking with 0xFFFFFF compares only the colour channels and ignores alpha.
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu) << "white paper, no tiles";
}

TEST_F(PageCommand, RefusesWhatItCannotDo) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        const char* why;
    };
    const Case cases[] = {
        {{}, kExitUsage, "no output asked for"},
        {{"--png", "x.png", "--dpi", "2000"}, kExitUsage, "dpi out of range"},
        {{"--pdf"}, kExitUsage, "a flag without its value"},
        {{"--ops", "--bogus"}, kExitUsage, "unknown flag"},
    };
    // Each refused case must also name the subcommand in its error text.
    for (const Case& c : cases) {
        const Outcome o = page(c.args);
        EXPECT_EQ(o.status, c.status) << c.why;
        EXPECT_NE(o.err.find("kelmora-cli page"), std::string::npos) << c.why;
    }

    const fs::path pdf = dir_ / "page.pdf";
    // While this is in scope, the rename step of a file write fails with ENOSPC. The command must
    // then return kExitRefused and report the disk as full.
    const platform::ScopedWriteFailure failure(platform::WriteStep::Rename, ENOSPC);
    const Outcome o = page({"--pdf", pdf.c_str()});
    EXPECT_EQ(o.status, kExitRefused);
    EXPECT_NE(o.err.find("无法写入文件：" + pdf.string() + "（磁盘已满）"), std::string::npos)
        << o.err;
    EXPECT_FALSE(fs::exists(pdf));
    // The folder must be empty, so neither the PDF nor any temporary file from the failed write
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0)
        << "nothing half-written left behind";
}

}  // namespace
}  // namespace kelmora::cli
