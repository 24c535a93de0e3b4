// 档案 in the main window: the top bar's button opens the people kept, a
// person opened there is put into the entry panel and calculated, and a
// result window's "保存" keeps the person it shows.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/ui/main_form.h"
#include "chart/ui/result_form.h"
#include "people/people_access.h"
#include "people/ui/people_form.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_box.h"
#include "platform/ui/script_widgets.h"

namespace kelmora::app {
namespace {

using platform::MessageKind;
using platform::showMessage;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// How a person is named in a message: the name as typed, or a stand-in for
// a person kept without one.
QString personName(const people::KeptBirth& birth) {
    return birth.name.empty() ? QStringLiteral("此人")
                              : QStringLiteral("“%1”").arg(text(birth.name));
}

}  // namespace

people::PeopleStore* TMainForm::peopleStore() {
    const people::PeopleAccess::Use use = FPeople->use();
    if (use.message) showMessage(this, text(*use.message), MessageKind::Warning);
    if (use.store == nullptr && FPeople->unusable()) {
        // Off for the run: the file is never touched again, and the button
        // says why.
        ui.sbPeople->setEnabled(false);
        ui.sbPeople->setToolTip(text(FPeople->unusable()->message));
    }
    return use.store;
}

void TMainForm::sbPeopleClick() {
    platform::reportingErrors(this, [this] {
        people::PeopleStore* store = peopleStore();
        if (store == nullptr) return;
        if (peopleWindow_) {
            peopleWindow_->raise();
            peopleWindow_->activateWindow();
            return;
        }
        // A window of its own over this one, which waits until it closes.
        auto* window = new people::TfmPeople(*store, this);
        window->setWindowFlag(Qt::Window);
        window->setWindowModality(Qt::WindowModal);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &people::TfmPeople::openPerson, this, &TMainForm::OpenPerson);
        window->move(mapToGlobal(rect().center()) - window->rect().center());
        // Its captions in the script shown now; the names and notes it lists
        // are data and stay as typed.
        platform::showInScript(window, FScript);
        peopleWindow_ = window;
        window->show();
        window->activateWindow();
    });
}

void TMainForm::OpenPerson(const people::KeptBirth& birth) {
    // Each change runs the panel's own handlers (colours, the leap box), as
    // if typed; the leap box is ticked once the month has enabled it.
    ui.e_Name->setText(text(birth.name));
    (birth.isMale ? ui.rb_Boy : ui.rb_Girl)->setChecked(true);
    (birth.isLunar ? ui.rb_Lunar : ui.rb_Solar)->setChecked(true);
    ui.e_Year->setText(QString::number(birth.year));
    ui.e_Month->setText(QString::number(birth.month));
    ui.e_Day->setText(QString::number(birth.day));
    ui.e_Hour->setText(QString::number(birth.hour));
    ui.cb_Inter->setChecked(birth.isLunar && birth.isLeap && ui.cb_Inter->isEnabled());
    CaluateExecute();
}

void TMainForm::keepPerson(chart::TfmResult& result, const people::KeptBirth& birth) {
    people::PeopleStore* store = peopleStore();
    if (store == nullptr) {
        if (FPeople->unusable()) result.setKeepUnavailable(text(FPeople->unusable()->message));
        return;
    }
    const auto kept = store->keep(birth, {});
    if (const auto* error = std::get_if<people::StoreError>(&kept)) {
        showMessage(&result, text(error->message), MessageKind::Warning);
        return;
    }
    const bool before = std::get<people::Kept>(kept).alreadyKept;
    showMessage(&result, before ? QStringLiteral("%1已在档案中。").arg(personName(birth))
                                : QStringLiteral("已把%1保存到档案。").arg(personName(birth)));
}

}  // namespace kelmora::app
