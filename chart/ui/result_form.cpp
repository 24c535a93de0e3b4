#include "chart/ui/result_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

#include "chart/compose.h"
#include "chart/reading.h"
#include "platform/gbk_qt.h"
#include "platform/resource_module.h"
#include "platform/settings_store.h"
#include "platform/ui/message_box.h"

namespace kelmora::chart {
namespace {

// The members that hold the "Result" values, in the order of the settings.
constexpr std::array<int TfmResult::*, 19> kSettingMembers{
    &TfmResult::FRowPerPage,  &TfmResult::FWordPerRow,  &TfmResult::FVornMaxRow,
    &TfmResult::FVornMinRow,  &TfmResult::FLoveMaxRow,  &TfmResult::FLoveMinRow,
    &TfmResult::FPowerMaxRow, &TfmResult::FPowerMinRow, &TfmResult::FLuckMaxRow,
    &TfmResult::FLuckMinRow,  &TfmResult::FDispMap,     &TfmResult::FVornStart,
    &TfmResult::FVornEnd,     &TfmResult::FLoveStart,   &TfmResult::FLoveEnd,
    &TfmResult::FPowerStart,  &TfmResult::FPowerEnd,    &TfmResult::FLuckStart,
    &TfmResult::FLuckEnd,
};

ResultSettings readSettings(const std::filesystem::path& registry) {
    const platform::RegIniFile store(registry, platform::kVorn20Key);
    if (store.damaged()) return ResultSettings{};
    return readResultSettings(store);
}

void appendLines(QTextEdit* edit, const StringList& lines) {
    for (const std::string& line : lines) edit->append(gbk::toQString(line));
}

}  // namespace

TfmResult::TfmResult(QWidget* owner, const std::filesystem::path& registry) : QWidget(owner) {
    createDesign();
    const ResultSettings read = readSettings(registry);
    const auto& fields = resultSettingFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        this->*kSettingMembers[i] = read.*fields[i].member;
    FShowMap = read.showMap();
    PageControl1->setTabVisible(4, FShowMap);
    FormCreate();
}

TfmResult::~TfmResult() {
    FormDestroy();
}

ResultSettings TfmResult::settings() const {
    ResultSettings result;
    const auto& fields = resultSettingFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        result.*fields[i].member = this->*kSettingMembers[i];
    return result;
}

void TfmResult::FormCreate() {
    FData = std::make_unique<ChartData>();
    FVornRaw = std::make_unique<StringList>();
    FLoveRaw = std::make_unique<StringList>();
    FPowerRaw = std::make_unique<StringList>();
    FLuckThisRaw = std::make_unique<StringList>();
    FLuckNextRaw = std::make_unique<StringList>();
    FMapLines = std::make_unique<StringList>();
    FHeaderLines = std::make_unique<StringList>();
    FVornLines = std::make_unique<StringList>();
    FLoveLines = std::make_unique<StringList>();
    FPowerLines = std::make_unique<StringList>();
    FLuckThisLines = std::make_unique<StringList>();
    FLuckNextLines = std::make_unique<StringList>();
}

void TfmResult::FormDestroy() {
    FData.reset();
    FVornRaw.reset();
    FLoveRaw.reset();
    FPowerRaw.reset();
    FLuckThisRaw.reset();
    FLuckNextRaw.reset();
    FHeaderLines.reset();
    FVornLines.reset();
    FLoveLines.reset();
    FPowerLines.reset();
    FLuckThisLines.reset();
    FLuckNextLines.reset();
    FMapLines.reset();
}

void TfmResult::ComposeChart(const ChartInfo& info) {
    *FData = chart::ComposeChart(info);
}

void TfmResult::ComposeHeader() {
    const HeaderTexts header = chart::ComposeHeader(*FData);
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
    FHeaderLines->insert(FHeaderLines->end(), header.headerLines.begin(), header.headerLines.end());
    FMapLines->push_back(header.mapText);
}

void TfmResult::BuildReading() {
    const platform::ResourceModule* library = FResLib;
    const Reading reading = chart::BuildReading(*FData, settings(), [library](int id) {
        return library != nullptr ? library->LoadString(static_cast<std::uint32_t>(id), 1100)
                                  : std::string();
    });
    FVerse = reading.verse;
    const std::array<std::pair<StringList*, StringList*>, kSectionCount> lists{{
        {FVornRaw.get(), FVornLines.get()},
        {FLoveRaw.get(), FLoveLines.get()},
        {FPowerRaw.get(), FPowerLines.get()},
        {FLuckThisRaw.get(), FLuckThisLines.get()},
        {FLuckNextRaw.get(), FLuckNextLines.get()},
    }};
    for (int i = 0; i < kSectionCount; ++i) {
        *lists[i].first = reading.sections[i].raw;
        *lists[i].second = reading.sections[i].lines;
    }
    FVornRows = reading.sections[kSectionVorn].rows;
    FLoveRows = reading.sections[kSectionLove].rows;
    FPowerRows = reading.sections[kSectionPower].rows;
    FLuckThisRows = reading.sections[kSectionLuckThis].rows;
    FLuckNextRows = reading.sections[kSectionLuckNext].rows;
    FTotalRows = reading.totalRows;

    appendLines(VornRich, reading.vornRich);
    appendLines(LoveRich, reading.loveRich);
    appendLines(PowerRich, reading.powerRich);
    appendLines(LuckRich, reading.luckRich);
    appendLines(MapRich, reading.mapRich);
    for (QTextEdit* edit : {VornRich, LoveRich, PowerRich, LuckRich, MapRich}) {
        edit->moveCursor(QTextCursor::Start);
    }
}

void TfmResult::SpeedButton1Click() {
    close();
}

void TfmResult::PrintExecute() {
    platform::showMessage(this, QStringLiteral("尚未提供"));
}

void TfmResult::closeEvent(QCloseEvent* event) {
    // Closing frees the window and everything it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

}  // namespace kelmora::chart
