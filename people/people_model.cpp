/*
 * Serves the kept people to Qt views as a table through three layers. rows_ holds every person in
 * the order given, and order_ holds row numbers sorted by the current column. visible_ is the part
 * of order_ whose folded name contains the folded search text. A view row is an index into
 * visible_, which maps into rows_. Sorting rebuilds order_ and then visible_, while searching
 * rebuilds only visible_. Removing a person or changing a note edits rows_ in place and renumbers
 * both lists, so no new sort is needed.
 */
#include "people/people_model.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>

#include "people/birth_text.h"

namespace kelmora::people {
namespace {

QString noteLine(const QString& note) {
    // One line in the list; the whole note is the tooltip.
    QString text = note;
    // The pair \r\n is replaced first, so a Windows line end becomes one space rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

}  // namespace

PeopleModel::PeopleModel(QObject* parent) : QAbstractTableModel(parent) {}
PeopleModel::~PeopleModel() = default;

void PeopleModel::setPeople(std::vector<ListedPerson> people) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(people.size());
    for (ListedPerson& p : people) {
        // Shares the name's text unless folding changes it (Latin capitals).
        QString folded = p.name.toCaseFolded();
        rows_.push_back(Row{std::move(p), std::move(folded), {}});
    }
    // Sort before filter: applyFilter copies from order_, so it has to see the new rows already in
    // order.
    sortOrder();
    applyFilter();
    endResetModel();
}

void PeopleModel::setFilter(const QString& text) {
    if (text == filter_) return;
    beginResetModel();
    filter_ = text;
    foldedFilter_ = text.toCaseFolded();
    applyFilter();
    endResetModel();
}

void PeopleModel::applyFilter() {
    visible_.clear();
    // With no search text, visible_ is a plain copy of order_, so the sort still shows.
    if (foldedFilter_.isEmpty()) {
        visible_ = order_;
        return;
    }
    for (const int r : order_) {
        // The test is a substring match on case-folded text, so "li" matches both "Li Wei" and
        // "Ali".
        if (rows_[static_cast<std::size_t>(r)].foldedName.contains(foldedFilter_))
            visible_.push_back(r);
    }
}

void PeopleModel::sort(int column, Qt::SortOrder order) {
    // Persistent indexes, such as the selection and the current item, are carried across the
    // re-sort by person id, because their row numbers change.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::int64_t> ids;
    for (const QModelIndex& index : before)
        ids.push_back(
            rows_[static_cast<std::size_t>(visible_[static_cast<std::size_t>(index.row())])]
                .person.id);
    sortColumn_ = column;
    sortOrder_ = order;
    sortOrder();
    applyFilter();
    QModelIndexList after;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int row = rowOf(ids[i]);
        // An id not found among the visible rows maps to an invalid index; otherwise the old
        // index's column is kept.
        after.push_back(row < 0 ? QModelIndex() : index(row, before[static_cast<int>(i)].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PeopleModel::sortOrder() {
    // order_ starts as 0..n-1, the kept order, which the default case keeps or reverses.
    order_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) order_[i] = static_cast<int>(i);
    // Rows are held in the order they were kept, so ties keep that order.
    const auto byKey = [&](const auto& keys) {
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            // Descending swaps the operands instead of negating the test. Equal keys therefore
            // stay unordered, and stable_sort keeps them in kept order.
            return sortOrder_ == Qt::AscendingOrder
                       ? keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]
                       : keys[static_cast<std::size_t>(b)] < keys[static_cast<std::size_t>(a)];
        });
    };
    switch (sortColumn_) {
        case NameColumn:
        case NoteColumn: {
            // Chinese names in the order of their readings (pinyin), as a
            // Chinese reader looks them up.
            QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
            collator.setNumericMode(true);
            std::vector<QCollatorSortKey> keys;
            keys.reserve(rows_.size());
            for (const Row& row : rows_)
                keys.push_back(collator.sortKey(
                    sortColumn_ == NameColumn ? row.person.name : noteLine(row.person.note)));
            std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
                const int c =
                    keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]);
                return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
            });
            break;
        }
        case SexColumn: {
            std::vector<int> keys;
            // Men get key 0, so ascending puts them first.
            for (const Row& row : rows_) keys.push_back(row.person.birth.isMale ? 0 : 1);
            byKey(keys);
            break;
        }
        case BirthColumn: {
            std::vector<std::int64_t> keys;
            for (const Row& row : rows_) keys.push_back(birthMomentKey(row.person.birth));
            byKey(keys);
            break;
        }
        default:
            // Column -1, or any column not listed, means the kept order; descending is that order
            // reversed.
            if (sortOrder_ == Qt::DescendingOrder) std::reverse(order_.begin(), order_.end());
            break;
    }
}

std::optional<Person> PeopleModel::personAt(int row) const {
    if (row < 0 || row >= static_cast<int>(visible_.size())) return std::nullopt;
    const ListedPerson& listed =
        rows_[static_cast<std::size_t>(visible_[static_cast<std::size_t>(row)])].person;
    Person person;
    person.id = listed.id;
    person.birth = listed.birth;
    // Name and note are converted back from QString. created and changed stay empty because the
    // list never loaded them.
    person.birth.name = listed.name.toStdString();
    person.note = listed.note.toStdString();
    return person;
}

// indexOfId answers in rows_ numbering and rowOf in view numbering; both scan linearly.
int PeopleModel::indexOfId(std::int64_t id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].person.id == id) return static_cast<int>(i);
    return -1;
}

int PeopleModel::rowOf(std::int64_t id) const {
    const int r = indexOfId(id);
    if (r < 0) return -1;
    const auto it = std::find(visible_.begin(), visible_.end(), r);
    return it == visible_.end() ? -1 : static_cast<int>(it - visible_.begin());
}

void PeopleModel::removePerson(std::int64_t id) {
    const int r = indexOfId(id);
    if (r < 0) return;
    const int shown = rowOf(id);
    // The view is told only when the person is shown, and it is told before rows_ changes. A
    // hidden person is removed silently, because no visible row goes away.
    if (shown >= 0) beginRemoveRows({}, shown, shown);
    rows_.erase(rows_.begin() + r);
    // Row numbers after the removed one move down by one.
    const auto renumber = [r](std::vector<int>& rows) {
        // Example: removing row 2 turns order_ {3,2,0,1} into {3,0,1}, then {2,0,1}.
        std::erase(rows, r);
        for (int& x : rows)
            if (x > r) --x;
    };
    renumber(order_);
    renumber(visible_);
    if (shown >= 0) endRemoveRows();
}

void PeopleModel::setNote(std::int64_t id, const std::string& note) {
    const int r = indexOfId(id);
    if (r < 0) return;
    rows_[static_cast<std::size_t>(r)].person.note = QString::fromStdString(note);
    // Only the note cell is reported as changed, and only when the person is visible.
    if (const int shown = rowOf(id); shown >= 0)
        emit dataChanged(index(shown, NoteColumn), index(shown, NoteColumn));
}

int PeopleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int PeopleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PeopleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(visible_.size())) return {};
    const Row& row =
        rows_[static_cast<std::size_t>(visible_[static_cast<std::size_t>(index.row())])];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case NameColumn:
                return row.person.name;
            case SexColumn:
                return QString::fromStdString(sexText(row.person.birth));
            case BirthColumn:
                // The birth text is built on first display and cached in the mutable field;
                // setPeople drops it along with the old rows.
                if (row.birthText.isEmpty())
                    row.birthText = QString::fromStdString(birthText(row.person.birth));
                return row.birthText;
            case NoteColumn:
                return noteLine(row.person.note);
            default:
                return {};
        }
    }
    // The tooltip shows the note with the line breaks that the cell flattens.
    if (role == Qt::ToolTipRole && index.column() == NoteColumn && !row.person.note.isEmpty())
        return row.person.note;
    return {};
}

QVariant PeopleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case NameColumn:
            return QStringLiteral("姓名");
        case SexColumn:
            return QStringLiteral("性别");
        case BirthColumn:
            return QStringLiteral("生辰");
        case NoteColumn:
            return QStringLiteral("备注");
        default:
            return {};
    }
}

}  // namespace kelmora::people
