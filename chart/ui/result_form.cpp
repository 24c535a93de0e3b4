/*
 * The result window's behaviour. Construction reads the settings once, builds the design, applies
 * the script and hides the 布局 tab unless DispMap is 1. Compose builds the whole result record and
 * fills the header labels, the five panes and the board from it. "预览" and "保存" run callbacks
 * handed in by the owner, each through reportingErrors. Closing deletes the window.
 */
#include "chart/ui/result_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "chart/board_layout.h"
#include "chart/script_view.h"
#include "chart/ui/board_view.h"
#include "platform/gbk_qt.h"
#include "platform/settings_store.h"
#include "platform/ui/error_report.h"
#include "platform/ui/fonts.h"
#include "platform/ui/script_widgets.h"
#include "zelt/today.h"

namespace kelmora::chart {
namespace {

ResultSettings readSettings(const std::filesystem::path& registry,
                            const ResultSettings& whenMissing) {
    // A store that cannot be read answers every read with whenMissing's value.
    return readResultSettings(platform::RegIniFile(registry, platform::kVorn20Key), whenMissing);
}

// Each GBK line becomes a QString and is appended as design text to what the pane already holds.
// The cursor then goes back to the start, so the pane opens at its first line.
void showLines(QTextEdit* edit, const StringList& lines) {
    for (const std::string& line : lines) platform::appendDesignText(edit, gbk::toQString(line));
    edit->moveCursor(QTextCursor::Start);
}

}  // namespace

// The settings are read in the initialiser list, before createDesign, because the tab visibility
// set at the end depends on them.
TfmResult::TfmResult(QWidget* owner, const std::filesystem::path& registry,
                     const platform::ResourceModule* library, PreviewOpener openPreview,
                     const ResultSettings& whenMissing, script::Converter shown)
    : QWidget(owner),
      settings_(readSettings(registry, whenMissing)),
      library_(library),
      registry_(registry),
      openPreview_(std::move(openPreview)),
      shown_(std::move(shown)) {
    // The widgets must exist before the script is applied and the tab is hidden. Index 4 is the
    // fifth sheet, 布局.
    createDesign();
    platform::showInScript(this, shown_);
    ui.PageControl1->setTabVisible(4, FShowMap());
}

void TfmResult::Compose(const ChartInfo& info) {
    // result_ is replaced whole; the header, the reading and the data used below all come from
    // this one record.
    result_ = composeResult(info, settings_, libraryTexts(library_), shown_);
    const HeaderTexts& header = result_.header;
    const std::pair<QLabel*, const std::string*> labels[] = {
        {ui.lbName, &header.lbName},           {ui.lbSex, &header.lbSex},
        {ui.lbStar, &header.lbStar},           {ui.lbAnimal, &header.lbAnimal},
        {ui.lbWeigh, &header.lbWeigh},         {ui.lbSolar, &header.lbSolar},
        {ui.lbLunar, &header.lbLunar},         {ui.lbYearSymb, &header.lbYearSymb},
        {ui.lbMonthSymb, &header.lbMonthSymb}, {ui.lbDateSymb, &header.lbDateSymb},
        {ui.lbHourSymb, &header.lbHourSymb},
    };
    // The header texts are GBK and are converted to QString for the labels.
    for (const auto& [label, text] : labels) label->setText(gbk::toQString(*text));
    const Reading& reading = result_.reading;
    showLines(ui.VornRich, reading.vornRich);
    showLines(ui.LoveRich, reading.loveRich);
    showLines(ui.PowerRich, reading.powerRich);
    showLines(ui.LuckRich, reading.luckRich);
    showLines(ui.MapRich, reading.mapRich);
    // The board is laid out on the chart's own words and converted whole,
    // its centre around the name.
    ui.board->setBoard(inScript(layOutBoard(info, ComposeHeader(result_.data), zelt::today()),
                                shown_, result_.data.Name));
}

void TfmResult::SpeedButton1Click() {
    close();
}

void TfmResult::PrintExecute() {
    // Without an opener, the button does nothing.
    if (!openPreview_) return;
    platform::reportingErrors(this, [this] { openPreview_(*this); });
}

void TfmResult::setKeeper(Keeper keep) {
    keep_ = std::move(keep);
    // "保存" is enabled exactly when keep_ holds a callable.
    ui.sbSave->setEnabled(static_cast<bool>(keep_));
}

// keep_ is left as it is; a later setKeeper with a non-empty keeper enables the button again, but
// the tool tip stays.
void TfmResult::setKeepUnavailable(const QString& why) {
    ui.sbSave->setEnabled(false);
    ui.sbSave->setToolTip(why);
}

void TfmResult::sbSaveClick() {
    // This guards a click that arrives with no keeper set.
    if (!keep_) return;
    platform::reportingErrors(this, [this] { keep_(*this); });
}

void TfmResult::closeEvent(QCloseEvent* event) {
    // Closing frees the window and everything it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    // Accepting lets the close go ahead, and with the attribute set above, the window is deleted.
    event->accept();
}

}  // namespace kelmora::chart
