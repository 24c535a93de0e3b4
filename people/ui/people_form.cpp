/*
 * The 档案 window's behaviour: it builds the real dialogs, which tests can swap through setDialogs,
 * wires the search field, list and buttons, and turns each button into one store call followed by
 * an update of the in-memory PeopleModel. Construction runs createDesign, then FormCreate
 * (scaling, column widths, connections, key filters), then reload, which reads listed() from the
 * store. Note edits and deletions change the store first and touch the model only when the store
 * succeeded, so the list never shows a change the file refused. Store failures arrive as
 * StoreError values and are shown as one warning.
 */
#include "people/ui/people_form.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <cmath>
#include <variant>

#include "people/exchange.h"
#include "people/people_model.h"
#include "people/people_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scaling.h"

namespace kelmora::people {
namespace {

using platform::MessageKind;
using platform::showMessage;

/// Skipped entries named in the import's message; the rest are counted.
constexpr std::size_t kSkippedShown = 20;

// Store messages, names and notes are UTF-8 std::strings, and fromStdString reads them as UTF-8.
QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::filesystem::path pathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

// Falls back to the home folder when no Documents location is known; it is the import dialog's
// starting folder and the base of the suggested export name.
QString documentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation) : docs;
}

}  // namespace

PeopleDialogs standardPeopleDialogs() {
    PeopleDialogs d;
    // No is the default button, so pressing Enter on the question never deletes.
    d.confirm = [](QWidget* parent, const QString& question) {
        return QMessageBox::question(parent, QStringLiteral("档案"), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    d.chooseImportFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(
            parent, QStringLiteral("导入档案"), documentsFolder(),
            QStringLiteral("档案 (*.csv *.json);;CSV (*.csv);;JSON (*.json)"));
    };
    // A dialog object is used so that a default suffix can be set: a name typed without an
    // extension gets ".csv". An accepted dialog with no selected file returns empty, the same as a
    // cancel.
    d.chooseExportFile = [](QWidget* parent, const QString& suggested) {
        QFileDialog dialog(parent, QStringLiteral("导出档案"), suggested,
                           QStringLiteral("CSV (*.csv);;JSON (*.json)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    };
    // ok is false only on cancel, so a cancel (nothing) differs from a note cleared to empty text.
    d.editNote = [](QWidget* parent, const QString& name,
                    const QString& note) -> std::optional<QString> {
        bool ok = false;
        const QString edited = QInputDialog::getMultiLineText(
            parent, QStringLiteral("备注"), QStringLiteral("“%1”的备注：").arg(name), note, &ok);
        return ok ? std::optional<QString>(edited) : std::nullopt;
    };
    return d;
}

TfmPeople::TfmPeople(PeopleStore& store, QWidget* parent)
    : QWidget(parent),
      store_(store),
      model_(new PeopleModel(this)),
      dialogs_(standardPeopleDialogs()) {
    // FormCreate connects and sizes the widgets that createDesign makes, so it must run second.
    createDesign();
    FormCreate();
    reload();
}

TfmPeople::~TfmPeople() = default;

void TfmPeople::FormCreate() {
    // The scale factor is read from the parent's screen when there is a parent, else from this
    // window's.
    scale_ = platform::screenScaleFactor(parentWidget() != nullptr ? parentWidget() : this);
    platform::scaleBy(this, scale_);
    // The size is fixed only after scaling, so the locked size is the scaled one.
    setFixedSize(size());
    // At scale 1.5 the widths become 90 → 135, 36 → 54 and 350 → 525; lround rounds halves away
    // from zero.
    const auto scaled = [this](int width) { return static_cast<int>(std::lround(width * scale_)); };
    QHeaderView* header = lvPeople->header();
    header->resizeSection(PeopleModel::NameColumn, scaled(90));
    header->resizeSection(PeopleModel::SexColumn, scaled(36));
    header->resizeSection(PeopleModel::BirthColumn, scaled(350));

    connect(e_Search, &QLineEdit::textChanged, this, &TfmPeople::e_SearchChange);
    connect(bnOpen, &QPushButton::clicked, this, &TfmPeople::bnOpenClick);
    connect(bnNote, &QPushButton::clicked, this, &TfmPeople::bnNoteClick);
    connect(bnDelete, &QPushButton::clicked, this, &TfmPeople::bnDeleteClick);
    connect(bnImport, &QPushButton::clicked, this, &TfmPeople::bnImportClick);
    connect(bnExport, &QPushButton::clicked, this, &TfmPeople::bnExportClick);
    connect(bnClose, &QPushButton::clicked, this, &QWidget::close);
    // activated comes from a double click or Enter on a row and takes the same path as the 打开
    // button.
    connect(lvPeople, &QTreeView::activated, this, &TfmPeople::bnOpenClick);
    // The buttons follow the current row; modelReset and rowsRemoved also cover rows vanishing
    // under it.
    connect(lvPeople->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfmPeople::updateButtons);
    connect(model_, &QAbstractItemModel::modelReset, this, &TfmPeople::updateButtons);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &TfmPeople::updateButtons);
    // After a sort the chosen person stays chosen, and in sight.
    connect(model_, &QAbstractItemModel::layoutChanged, this,
            [this] { lvPeople->scrollTo(lvPeople->currentIndex()); });
    // Both filters send key presses to eventFilter before the widgets handle them.
    e_Search->installEventFilter(this);
    lvPeople->installEventFilter(this);
    e_Search->setFocus();
}

void TfmPeople::reload() {
    // On failure the model keeps the rows it already had.
    auto people = store_.listed();
    if (auto* error = std::get_if<StoreError>(&people)) {
        showMessage(this, text(error->message), MessageKind::Warning);
        return;
    }
    model_->setPeople(std::move(std::get<std::vector<ListedPerson>>(people)));
    // On an empty list selectRow(0) clears the choice and disables the buttons.
    selectRow(0);
    updateCount();
}

// Up and down in the search field move in the list, Enter opens, Delete in
// the list deletes, Escape closes: the hands stay on the keys.
bool TfmPeople::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == e_Search && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            lvPeople->setFocus();
            // With no current row, Down gives -1 + 1 = 0. Up from row 0 gives -1, which is clamped
            // to 0. With no rows at all the upper bound is max(0, -1) = 0, and selectRow(0) clears
            // the choice.
            const int row = lvPeople->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1);
            selectRow(std::clamp(row, 0, std::max(0, model_->rowCount() - 1)));
            // Consuming the key keeps the text cursor in the search field from moving.
            return true;
        }
        if (watched == e_Search && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            bnOpenClick();
            return true;
        }
        if (watched == lvPeople && key->key() == Qt::Key_Delete) {
            bnDeleteClick();
            return true;
        }
        // Escape closes the window from either watched widget.
        if (key->key() == Qt::Key_Escape) {  // as "返回"
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmPeople::e_SearchChange() {
    model_->setFilter(e_Search->text());
    selectRow(0);
    updateCount();
}

std::optional<Person> TfmPeople::current() const {
    return model_->personAt(lvPeople->currentIndex().row());
}

// Any row outside the model, including 0 on an empty list, clears the current index and refreshes
// the buttons directly.
void TfmPeople::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        lvPeople->setCurrentIndex({});
        updateButtons();
        return;
    }
    lvPeople->setCurrentIndex(model_->index(row, 0));
    lvPeople->scrollTo(model_->index(row, 0));
}

void TfmPeople::updateButtons() {
    const bool chosen = current().has_value();
    bnOpen->setEnabled(chosen);
    bnNote->setEnabled(chosen);
    bnDelete->setEnabled(chosen);
}

void TfmPeople::updateCount() {
    const int total = model_->totalCount();
    const int shown = model_->rowCount();
    lbCount->setText(model_->filter().isEmpty()
                         ? QStringLiteral("共 %1 人").arg(total)
                         : QStringLiteral("找到 %1 人（共 %2 人）").arg(shown).arg(total));
}

void TfmPeople::bnOpenClick() {
    const std::optional<Person> person = current();
    if (!person) return;
    // The signal is emitted before close(), so its receiver gets the birth while the window still
    // exists.
    emit openPerson(person->birth);
    close();
}

void TfmPeople::bnNoteClick() {
    const std::optional<Person> person = current();
    if (!person || !dialogs_.editNote) return;
    const std::int64_t id = person->id;
    const std::optional<QString> note =
        dialogs_.editNote(this, text(person->birth.name), text(person->note));
    if (!note) return;
    const std::string utf8 = note->toStdString();
    auto changed = store_.setNote(id, utf8);
    if (auto* error = std::get_if<StoreError>(&changed)) {
        showMessage(this, text(error->message), MessageKind::Warning);
    } else if (!std::get<bool>(changed)) {
        showMessage(this, QStringLiteral("这个人已不在档案中（可能在别处删除了）。"),
                    MessageKind::Warning);
        model_->removePerson(id);
        updateCount();
    } else {
        model_->setNote(id, utf8);
    }
}

void TfmPeople::bnDeleteClick() {
    const std::optional<Person> person = current();
    if (!person || !dialogs_.confirm) return;
    const QString question =
        QStringLiteral("删除“%1”的档案吗？删除后不能恢复。").arg(text(person->birth.name));
    if (!dialogs_.confirm(this, question)) return;
    // The row is taken before removal so the next person moves into the same place. Deleting row 4
    // of 5 selects min(4, 3) = 3; deleting the only row gives min(0, -1) = -1, which clears the
    // choice.
    const int row = lvPeople->currentIndex().row();
    const std::int64_t id = person->id;
    auto removed = store_.remove(id);
    if (auto* error = std::get_if<StoreError>(&removed)) {
        showMessage(this, text(error->message), MessageKind::Warning);
        return;
    }
    model_->removePerson(id);
    selectRow(std::min(row, model_->rowCount() - 1));
    updateCount();
}

void TfmPeople::bnImportClick() {
    if (!dialogs_.chooseImportFile) return;
    const QString file = dialogs_.chooseImportFile(this);
    if (file.isEmpty()) return;
    const ImportFile read = readImportFile(pathOf(file));
    if (read.refusal) {
        showMessage(this, QStringLiteral("没有导入：%1").arg(text(*read.refusal)),
                    MessageKind::Warning);
        return;
    }
    // keepAll writes every read person in one transaction, so a refusal adds none of them.
    auto kept = store_.keepAll(read.people);
    if (auto* error = std::get_if<StoreError>(&kept)) {
        showMessage(this, QStringLiteral("没有导入：%1").arg(text(error->message)),
                    MessageKind::Warning);
        return;
    }
    const KeptCounts counts = std::get<KeptCounts>(kept);
    // keepAll returns only counts, not the new rows with their ids, so the whole list is read
    // again.
    reload();
    QString report = QStringLiteral("导入了 %1 人").arg(counts.added);
    if (counts.alreadyKept > 0)
        report += QStringLiteral("，%1 人已在档案中").arg(counts.alreadyKept);
    if (!read.skipped.empty()) {
        report += QStringLiteral("；跳过了 %1 条：").arg(read.skipped.size());
        // With 25 skipped entries, the message reports 25, lists the first 20 with where they
        // were, and ends with an ellipsis.
        for (std::size_t i = 0; i < read.skipped.size() && i < kSkippedShown; ++i) {
            const SkippedEntry& s = read.skipped[i];
            report += QStringLiteral("\n%1：%2").arg(text(s.where()), text(s.reason));
        }
        if (read.skipped.size() > kSkippedShown) report += QStringLiteral("\n……");
    } else {
        report += QStringLiteral("。");
    }
    // Any skipped entry turns the report into a warning.
    showMessage(this, report,
                read.skipped.empty() ? MessageKind::Information : MessageKind::Warning);
}

void TfmPeople::bnExportClick() {
    if (!dialogs_.chooseExportFile) return;
    const QString file =
        dialogs_.chooseExportFile(this, documentsFolder() + QStringLiteral("/档案.csv"));
    if (file.isEmpty()) return;
    // Export uses all() and full Person records, so it ignores the search filter.
    auto people = store_.all();
    if (auto* error = std::get_if<StoreError>(&people)) {
        showMessage(this, text(error->message), MessageKind::Warning);
        return;
    }
    const auto& everyone = std::get<std::vector<Person>>(people);
    // writeExportFile returns a problem text, or nothing on success.
    if (const auto problem = writeExportFile(pathOf(file), everyone)) {
        showMessage(this, QStringLiteral("没有导出：%1").arg(text(*problem)), MessageKind::Warning);
        return;
    }
    showMessage(this, QStringLiteral("已把 %1 人导出到 %2").arg(everyone.size()).arg(file));
}

}  // namespace kelmora::people
