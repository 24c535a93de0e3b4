// The 档案 list as a table model over an index of the people kept: every
// person is read once, then searching and sorting work on the index in
// memory (a keystroke filters 100,000 names in a few milliseconds, with no
// widget per row). Columns 姓名, 性别, 生辰 (both calendars), 备注.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "people/kept_birth.h"
#include "people/people_store.h"

namespace kelmora::people {

class PeopleModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { NameColumn, SexColumn, BirthColumn, NoteColumn, ColumnCount };

    explicit PeopleModel(QObject* parent = nullptr);
    ~PeopleModel() override;

    /// Replaces everyone; the search and the sort order stay.
    void setPeople(std::vector<ListedPerson> people);
    /// Shows only the people whose name holds text (letters in any case);
    /// an empty text shows everyone.
    void setFilter(const QString& text);
    const QString& filter() const { return filter_; }

    /// The person shown in row (without the times), or nothing.
    std::optional<Person> personAt(int row) const;
    /// The row that shows the person with id, or -1.
    int rowOf(std::int64_t id) const;
    int totalCount() const { return static_cast<int>(rows_.size()); }

    /// After the store changed them.
    void removePerson(std::int64_t id);
    void setNote(std::int64_t id, const std::string& note);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// Column -1 is the order the people were kept in.
    void sort(int column, Qt::SortOrder order) override;

  private:
    struct Row {
        ListedPerson person;
        QString foldedName;         ///< for the search
        mutable QString birthText;  ///< made when first shown
    };
    void applyFilter();
    void sortOrder();
    int indexOfId(std::int64_t id) const;

    std::vector<Row> rows_;
    std::vector<int> order_;    ///< every row, in the sort order
    std::vector<int> visible_;  ///< the rows that pass the search, in order
    QString filter_;
    QString foldedFilter_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace kelmora::people
