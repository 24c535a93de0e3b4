// kelmora-cli board: the SVG of a known chart names every palace and every
// star where a reader can search for it; the PNG has the size asked for; bad
// flags are usage errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chart/name_tables.h"
#include "cli/commands.h"
#include "platform/gbk.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/scoped_env.h"

namespace kelmora::cli {
namespace {

namespace fs = std::filesystem;

int runBoardWith(std::vector<std::string_view> args, std::string* err = nullptr) {
    std::istringstream in;
    std::ostringstream out, errors;
    const int status = runBoard(args, CommandIo{in, out, errors});
    if (err != nullptr) *err = errors.str();
    return status;
}

class BoardCommand : public kelmora::testing::TempFolder {
  protected:
    const kelmora::testing::ScopedEnv today_{"KELMORA_TODAY", "2026-12-12"};
};

TEST_F(BoardCommand, SvgHoldsEveryPalaceAndEveryStarAsText) {
    const std::string svgPath = (dir_ / "board.svg").string();
    ASSERT_EQ(runBoardWith({"--name", "李四", "--solar", "1972-2-26", "--hour", "14", "--male",
                            "--svg", svgPath}),
              kExitOk);
    std::ifstream file(svgPath);
    std::stringstream svg;
    svg << file.rdbuf();
    const std::string text = svg.str();
    const auto holds = [&text](const std::string& gbkWord) {
        return text.find(">" + gbk::toUtf8(gbkWord) + "<") != std::string::npos;
    };
    for (int k = 0; k < chart::kPalaceCount; ++k) {
        EXPECT_TRUE(holds(chart::palaceLabel(k))) << gbk::toUtf8(chart::palaceLabel(k));
    }
    // Every star but the four 化, which stand as marks 禄 权 科 忌 beside theirs.
    for (int s = 0; s < chart::kStarCount; ++s) {
        if (s >= 32 && s <= 35) continue;
        EXPECT_TRUE(holds(chart::starName(s))) << gbk::toUtf8(chart::starName(s));
    }
    for (const char* mark : {"禄", "权", "科", "忌"})
        EXPECT_TRUE(holds(gbk::fromUtf8(mark))) << mark;
    EXPECT_TRUE(holds(gbk::fromUtf8("姓名：李四")));
}

TEST_F(BoardCommand, PngHasTheSizeAskedFor) {
    const std::string pngPath = (dir_ / "board.png").string();
    ASSERT_EQ(runBoardWith({"--solar", "2001-11-5", "--hour", "23", "--female", "--png", pngPath,
                            "--size", "420"}),
              kExitOk);
    const QImage image(QString::fromStdString(pngPath));
    EXPECT_EQ(image.size(), QSize(420, 420));

    // --resources is taken as by every command, and not needed.
    const std::string other = (dir_ / "other.png").string();
    std::string err;
    EXPECT_EQ(runBoardWith({"--solar", "2001-11-5", "--hour", "23", "--female", "--resources",
                            "/nowhere/kelmora.res", "--png", other},
                           &err),
              kExitOk)
        << err;
    EXPECT_EQ(QImage(QString::fromStdString(other)).size(), QSize(1000, 1000));
}

TEST_F(BoardCommand, SvgAndPngCarryTheTimingAndTheStrip) {
    // 1975-08-23 5h, male: 金四局, age 52 in the 大限 of 财帛 (丑, 44-53).
    const std::vector<std::string_view> birth{"--solar", "1975-8-23", "--hour", "5", "--male"};
    const std::string svgPath = (dir_ / "timing.svg").string();
    std::vector<std::string_view> args = birth;
    args.insert(args.end(), {"--svg", svgPath});
    ASSERT_EQ(runBoardWith(args), kExitOk);
    std::ifstream file(svgPath);
    std::stringstream svg;
    svg << file.rdbuf();
    // A line may stand in several text elements (its Latin letters and its
    // blanks are drawn in faces of their own): the words are read in order.
    std::string words;
    const std::string text = svg.str();
    for (std::size_t at = text.find("<text"); at != std::string::npos;
         at = text.find("<text", at + 1)) {
        const std::size_t begin = text.find('>', at) + 1;
        words += text.substr(begin, text.find("</text>", begin) - begin);
    }
    for (const char* word :
         {"辛巳", "己丑", "4-13", "44-53", "小限", "身", "今年", "五行局：金四局  虚岁：52",
          "命主：武曲  身主：天同", "4-13岁", "1978-1987", "114-123岁", "2088-2097"}) {
        EXPECT_NE(words.find(word), std::string::npos) << word;
    }

    // The PNG draws the same strip: the current 大限's warm ground shows
    // below the ring, in the lowest tenth of the picture.
    const std::string pngPath = (dir_ / "timing.png").string();
    args = birth;
    args.insert(args.end(), {"--png", pngPath, "--size", "1000"});
    ASSERT_EQ(runBoardWith(args), kExitOk);
    const QImage image(QString::fromStdString(pngPath));
    int warm = 0;
    for (int y = 900; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            warm += image.pixel(x, y) == qRgb(255, 236, 200) ? 1 : 0;
        }
    }
    EXPECT_GT(warm, 500);
}

TEST_F(BoardCommand, RefusesBadFlagsAndUnwritableFiles) {
    const std::vector<std::string_view> birth{"--solar", "1990-5-17", "--hour", "12", "--male"};
    const auto with = [&birth](std::vector<std::string_view> more) {
        std::vector<std::string_view> args = birth;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const std::string png = (dir_ / "x.png").string();
    EXPECT_EQ(runBoardWith(with({})), kExitUsage);                              // no output
    EXPECT_EQ(runBoardWith(with({"--png", png, "--svg", png})), kExitUsage);    // two outputs
    EXPECT_EQ(runBoardWith(with({"--png", png, "--size", "12"})), kExitUsage);  // too small
    EXPECT_EQ(runBoardWith(with({"--png", png, "--size", "9x"})), kExitUsage);  // not a number
    EXPECT_EQ(runBoardWith(with({"--png"})), kExitUsage);                       // no value
    EXPECT_EQ(runBoardWith({"--solar", "1990-2-30", "--hour", "1", "--male", "--png", png}),
              kExitRefused);  // no such date
    std::string err;
    EXPECT_EQ(runBoardWith(with({"--png", (dir_ / "no" / "such" / "dir.png").string()}), &err),
              kExitRefused);
    EXPECT_NE(err.find("无法写入文件：" + (dir_ / "no" / "such" / "dir.png").string() +
                       "（文件夹不存在）"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(png));
}

// A device or a pipe is written into, never replaced by a regular file; a
// pipe nobody reads is refused at once.
TEST_F(BoardCommand, WritesIntoDevicesAndPipesWithoutReplacingThem) {
    const std::vector<std::string_view> birth{"--solar", "1990-5-17", "--hour", "12", "--male"};
    std::vector<std::string_view> args = birth;
    args.insert(args.end(), {"--svg", "/dev/null"});
    EXPECT_EQ(runBoardWith(args), kExitOk);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path fifo = dir_ / "board.pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    args = birth;
    const std::string fifoPath = fifo.string();
    args.insert(args.end(), {"--png", fifoPath});
    std::string err;
    EXPECT_EQ(runBoardWith(args, &err), kExitRefused);
    EXPECT_NE(err.find("（没有程序在读取这个管道）"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// The program runs board (and page and people) from the module beside it,
// and says so when the module is not there, rather than failing silently.
TEST_F(BoardCommand, TheProgramRunsItFromItsModule) {
    const std::filesystem::path program =
        std::filesystem::path(KELMORA_BUILD_DATA_DIR) / "kelmora-cli";
    const std::filesystem::path alone = dir_ / "kelmora-cli";
    std::filesystem::copy_file(program, alone);
    const auto run = [this](const std::filesystem::path& executable) {
        const std::string errors = (dir_ / "errors.txt").string();
        const std::string command = executable.string() + " board --svg " +
                                    (dir_ / "board.svg").string() +
                                    " --solar 1972-2-26 --hour 14 --male >/dev/null 2>" + errors;
        const int status = std::system(command.c_str());
        std::ifstream file(errors);
        std::stringstream text;
        text << file.rdbuf();
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    };
    EXPECT_EQ(run(program).first, kExitOk);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "board.svg"));
    const auto [status, errors] = run(alone);
    EXPECT_EQ(status, kExitRefused);
    EXPECT_NE(errors.find("kelmora-cli-qt.so"), std::string::npos) << errors;
}

}  // namespace
}  // namespace kelmora::cli
