// The entry panel's handlers: sex and leap colours, the leap-month box kept
// in step with the calendar library, and the calculation request.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <exception>
#include <memory>
#include <optional>

#include "app/ui/main_form.h"
#include "app/ui/preview_opener.h"
#include "chart/ui/result_form.h"
#include "people/people_access.h"
#include "platform/gbk_qt.h"
#include "platform/ui/colors.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scaling.h"
#include "platform/ui/updown.h"
#include "zelt/zelt.h"

namespace kelmora::app {
namespace {

const QColor kNavy(0, 0, 128);

// The caption colour of an enabled control; a disabled one keeps the
// style's grey, however often the colour has changed before.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget->setPalette(palette);
}

/// A decimal integer as typed, blanks around it allowed; nothing otherwise.
/// Full-width digits from a Chinese input method ("１９７５") count as digits.
std::optional<std::int32_t> parseDecimal(const QString& text) {
    bool ok = false;
    const int value = text.normalized(QString::NormalizationForm_KC).trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

}  // namespace

void TMainForm::rb_BoyClick() {
    setTextColor(ui.rb_Boy, Qt::blue);
    setTextColor(ui.rb_Girl, kNavy);
}

void TMainForm::rb_GirlClick() {
    setTextColor(ui.rb_Girl, Qt::blue);
    setTextColor(ui.rb_Boy, kNavy);
}

void TMainForm::rb_SolarClick() {
    updateLeapMonth(false);
}
void TMainForm::rb_LunarClick() {
    updateLeapMonth(true);
}
void TMainForm::e_YearChange() {
    updateLeapMonth(true);
}
void TMainForm::e_MonthChange() {
    updateLeapMonth(false);
}

void TMainForm::cb_InterClick() {
    setTextColor(ui.cb_Inter, ui.cb_Inter->isChecked() ? Qt::blue : kNavy);
}

// The leap box offers "闰n月" exactly when the calendar library says the lunar
// year has a leap month after month n. While a number is half typed (empty,
// not a number, or a year outside the arrows' range) the box stays as it is
// and nothing is said: a message at every keystroke would be in the way.
void TMainForm::updateLeapMonth(bool withYearTest) {
    const std::int32_t lunar = ui.rb_Lunar->isChecked() ? 1 : 0;
    const auto year = parseDecimal(ui.e_Year->text());
    const auto month = parseDecimal(ui.e_Month->text());
    if (!year || !month) return;
    if (withYearTest && (*year < ui.ud_Year->Min() || *year > ui.ud_Year->Max())) return;
    // The library's answer is a truth value of which only the low byte counts.
    if ((IsLeapMonth(lunar, *year, *month) & 0xFF) != 0) {
        ui.cb_Inter->setEnabled(true);
        ui.cb_Inter->setText(QStringLiteral("闰%1月").arg(*month));
    } else {
        ui.cb_Inter->setEnabled(false);
        ui.cb_Inter->setChecked(false);
        ui.cb_Inter->setText(QStringLiteral("闰月"));
    }
}

void TMainForm::CaluateExecute() {
    platform::reportingErrors(this, [this] { calculate(); });
}

void TMainForm::calculate() {
    const std::string name = gbk::fromQString(ui.e_Name->text());
    const std::int32_t isMale = ui.rb_Boy->isChecked() ? 1 : 0;
    const std::int32_t isLunar = ui.rb_Lunar->isChecked() ? 1 : 0;

    struct Field {
        QLineEdit* edit;
        const char* what;
    };
    const Field fields[] = {
        {ui.e_Year, "年份"}, {ui.e_Month, "月份"}, {ui.e_Day, "日期"}, {ui.e_Hour, "时辰"}};
    std::int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto value = parseDecimal(fields[i].edit->text());
        if (!value) {
            platform::showMessage(
                this,
                QStringLiteral("出生%1“%2”不是有效的数字，请重新输入。")
                    .arg(QString::fromUtf8(fields[i].what), fields[i].edit->text()),
                platform::MessageKind::Warning);
            fields[i].edit->setFocus();
            return;
        }
        values[i] = *value;
    }
    const std::int32_t isLeap = (isLunar == 1 && ui.cb_Inter->isChecked()) ? 1 : 0;

    BirthData birth{};
    birth.Name = name.c_str();
    birth.IsMale = isMale;
    birth.IsLunar = isLunar;
    birth.Year = values[0];
    birth.Month = values[1];
    birth.Day = values[2];
    birth.Hour = values[3];
    birth.IsLeap = isLeap;
    if (IsValid(&birth) != 0) {
        platform::showMessage(
            this,
            QStringLiteral("无法推算，出生日期无效或超界\n\n(有效范围：1900/01/01 —— 2030/12/31)"),
            platform::MessageKind::Warning);
        return;
    }
    ChartInfo info{};
    GetInfo(&info, &birth);

    // Owned here until it is shown, so a failure while it is filled leaves
    // no hidden window behind.
    std::unique_ptr<chart::TfmResult> result = composeResultWindow(info);
    // "保存" keeps the birth as it was entered (the name as typed, not as GBK).
    if (FPeople->unusable()) {
        result->setKeepUnavailable(QString::fromStdString(FPeople->unusable()->message));
    } else {
        const people::KeptBirth kept{ui.e_Name->text().toStdString(),
                                     isMale == 1,
                                     isLunar == 1,
                                     isLeap == 1,
                                     values[0],
                                     values[1],
                                     values[2],
                                     values[3]};
        result->setKeeper([this, kept](chart::TfmResult& shown) { keepPerson(shown, kept); });
    }
    result->show();
    result->raise();
    // Keys now go to the reading, not to the entry fields hidden beneath it.
    result->widgets().PageControl1->currentWidget()->setFocus();
    result.release();  // the main window, its parent, owns it from here
}

std::unique_ptr<chart::TfmResult> TMainForm::composeResultWindow(const ChartInfo& info) {
    // The result window lives inside the main window, above the status bar
    // (whose top two pixels it overlaps).
    // Where the store has no value, the installer's stands in, as at start-up.
    auto result = std::make_unique<chart::TfmResult>(this, environment_.registry, FResLib.get(),
                                                     previewOpener(),
                                                     chart::installedResultSettings(), FScript);
    platform::scaleBy(result.get(), platform::screenScaleFactor(this));
    result->setGeometry(0, 0, width(), height() - ui.VornStatus->height() + 2);
    result->Compose(info);
    return result;
}

void TMainForm::prepareResultWindow() {
    // Nothing to gain once the user has a result window, or is leaving.
    if (closed_ || findChild<chart::TfmResult*>(QString(), Qt::FindDirectChildrenOnly)) return;
    BirthData birth{};
    birth.Name = "";
    birth.IsMale = 1;
    birth.Year = 1975;
    birth.Month = 8;
    birth.Day = 23;
    birth.Hour = 5;
    ChartInfo info{};
    if (IsValid(&birth) != 0) return;
    GetInfo(&info, &birth);
    try {
        std::unique_ptr<chart::TfmResult> result = composeResultWindow(info);
        result->setAttribute(Qt::WA_DontShowOnScreen);
        QImage drawn(result->size(), QImage::Format_RGB32);
        result->render(&drawn);
    } catch (const std::exception&) {
        // Only a head start: what failed here fails again, and is said, when
        // the user presses "推算".
    }
}

}  // namespace kelmora::app
