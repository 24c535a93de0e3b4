// The 档案 window: the people kept, with a search that narrows the list by
// name as it is typed, columns 姓名, 性别, 生辰 (both calendars) and 备注 that
// sort on a click of their heading, and buttons to open a person, edit the
// note, delete (after asking), import and export.
//
// It works on a store it is handed and owns no other window: "打开" (also a
// double click or Enter on a row) emits openPerson with the birth as entered
// and closes the window; whoever opened it fills the entry panel from it.
// Choices made here:
// - The list is read once when the window opens and after an import; the
//   window's own changes update it in place.
// - "导出" writes everyone kept (not only the rows the search shows), as CSV
//   or JSON by the file's extension, replacing the file whole.
// - "导入" reports what it added, what was kept already and every entry it
//   skipped (the first 20 in the message, with their line or position).
// - A change the store refuses (full disk, read-only folder, busy file) is
//   shown in one message and the list stays as the file is.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "people/kept_birth.h"

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace kelmora::people {

class PeopleModel;
class PeopleStore;

/// The window's questions to the user, replaceable by tests.
struct PeopleDialogs {
    /// Yes or no to text.
    std::function<bool(QWidget* parent, const QString& text)> confirm;
    /// The file to import from; empty when cancelled.
    std::function<QString(QWidget* parent)> chooseImportFile;
    /// The file to export to (with the usual question before replacing a
    /// file); empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> chooseExportFile;
    /// The edited note of the named person; nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& name, const QString& note)>
        editNote;
};

/// The real dialogs.
PeopleDialogs standardPeopleDialogs();

class TfmPeople : public QWidget {
    Q_OBJECT
  public:
    /// Reads everyone from store, which must outlive the window; scales the
    /// window like every other window of the program.
    explicit TfmPeople(PeopleStore& store, QWidget* parent = nullptr);
    ~TfmPeople() override;

    void setDialogs(PeopleDialogs dialogs) { dialogs_ = std::move(dialogs); }
    PeopleModel* model() const { return model_; }

    // Components.
    QLabel* lbSearch = nullptr;
    QLineEdit* e_Search = nullptr;
    QLabel* lbCount = nullptr;
    QTreeView* lvPeople = nullptr;
    QPushButton* bnOpen = nullptr;    ///< 打开
    QPushButton* bnNote = nullptr;    ///< 备注
    QPushButton* bnDelete = nullptr;  ///< 删除
    QPushButton* bnImport = nullptr;  ///< 导入
    QPushButton* bnExport = nullptr;  ///< 导出
    QPushButton* bnClose = nullptr;   ///< 返回

    /// Reads everyone from the store again.
    void reload();

  signals:
    /// "打开": the person's birth as entered.
    void openPerson(const kelmora::people::KeptBirth& birth);

  public slots:
    void e_SearchChange();
    void bnOpenClick();
    void bnNoteClick();
    void bnDeleteClick();
    void bnImportClick();
    void bnExportClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createDesign();
    void FormCreate();
    void updateButtons();
    void updateCount();
    /// The person of the current row, or nothing.
    std::optional<Person> current() const;
    void selectRow(int row);

    PeopleStore& store_;
    PeopleModel* model_ = nullptr;
    PeopleDialogs dialogs_;
    double scale_ = 1.0;
};

}  // namespace kelmora::people
