#include "chart/ui/result_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

#include "chart/board_layout.h"
#include "chart/compose.h"
#include "chart/ui/board_view.h"
#include "platform/gbk_qt.h"
#include "platform/resource_module.h"
#include "platform/settings_store.h"
#include "platform/ui/message_box.h"
#include "print/ui/view_form.h"
#include "zelt/today.h"

namespace kelmora::chart {
namespace {

ResultSettings readSettings(const std::filesystem::path& registry,
                            const ResultSettings& whenMissing) {
    // A store that cannot be read answers every read with whenMissing's value.
    return readResultSettings(platform::RegIniFile(registry, platform::kVorn20Key), whenMissing);
}

void appendLines(QTextEdit* edit, const StringList& lines) {
    for (const std::string& line : lines) edit->append(gbk::toQString(line));
}

}  // namespace

TfmResult::TfmResult(QWidget* owner, const std::filesystem::path& registry,
                     const ResultSettings& whenMissing)
    : QWidget(owner),
      FSettings(readSettings(registry, whenMissing)),
      FShowMap(FSettings.showMap()),
      FRegistry(registry) {
    createDesign();
    PageControl1->setTabVisible(4, FShowMap);
}

void TfmResult::ComposeChart(const ChartInfo& info) {
    FData = chart::ComposeChart(info);
    board->setBoard(layOutBoard(info, chart::ComposeHeader(FData), zelt::today()));
}

void TfmResult::ComposeHeader() {
    const HeaderTexts header = chart::ComposeHeader(FData);
    lbName->setText(gbk::toQString(header.lbName));
    lbSex->setText(gbk::toQString(header.lbSex));
    lbStar->setText(gbk::toQString(header.lbStar));
    lbAnimal->setText(gbk::toQString(header.lbAnimal));
    lbWeigh->setText(gbk::toQString(header.lbWeigh));
    lbSolar->setText(gbk::toQString(header.lbSolar));
    lbLunar->setText(gbk::toQString(header.lbLunar));
    lbYearSymb->setText(gbk::toQString(header.lbYearSymb));
    lbMonthSymb->setText(gbk::toQString(header.lbMonthSymb));
    lbDateSymb->setText(gbk::toQString(header.lbDateSymb));
    lbHourSymb->setText(gbk::toQString(header.lbHourSymb));
    FHeaderLines.insert(FHeaderLines.end(), header.headerLines.begin(), header.headerLines.end());
    FMapLines.push_back(header.mapText);
}

void TfmResult::BuildReading() {
    const platform::ResourceModule* library = FResLib;
    FReading = chart::BuildReading(FData, FSettings, [library](int id) {
        return library != nullptr ? library->LoadString(static_cast<std::uint32_t>(id), 1100)
                                  : std::string();
    });
    appendLines(VornRich, FReading.vornRich);
    appendLines(LoveRich, FReading.loveRich);
    appendLines(PowerRich, FReading.powerRich);
    appendLines(LuckRich, FReading.luckRich);
    appendLines(MapRich, FReading.mapRich);
    for (QTextEdit* edit : {VornRich, LoveRich, PowerRich, LuckRich, MapRich}) {
        edit->moveCursor(QTextCursor::Start);
    }
}

void TfmResult::SpeedButton1Click() {
    close();
}

void TfmResult::PrintExecute() {
    // The preview is our child: it goes when we go, and "返回" frees it.
    auto* view = new print::TfmView(this, FRegistry);
    view->FResLib = FResLib;
    view->FName = FData.Name;
    view->setPage(FReading, FHeaderLines, FSettings);
    view->showOver(this);
}

void TfmResult::closeEvent(QCloseEvent* event) {
    // Closing frees the window and everything it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

}  // namespace kelmora::chart
