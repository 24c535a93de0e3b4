// The people kept (档案): one SQLite file, reached through Qt SQL's SQLite
// driver. What it guarantees:
// - The file carries its schema version (PRAGMA user_version, 1 now) and an
//   application id; an older version is migrated in one transaction, a newer
//   one is refused and never written, and so are a file that is not a
//   database, another program's database and a damaged one (checked with
//   PRAGMA quick_check at every opening).
// - Write-ahead logging with full syncs: every change is one transaction,
//   and once a call has returned success the change survives the process
//   being killed at any moment.
// - A busy timeout, so the window and kelmora-cli can use the file at once.
// - A person is identified by the birth as entered (name as typed, sex,
//   calendar, leap flag, date, hour): keeping one again keeps the one record
//   and its note.
// A failure is a value (StoreError) with a Chinese sentence that names the
// file; a full disk or a read-only folder fails the change and leaves every
// person kept before it as it was.
// Qt SQL loads its driver as a plugin, so a QCoreApplication must exist.
#pragma once

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "people/kept_birth.h"

namespace kelmora::people {

/// The schema version this program writes.
inline constexpr int kSchemaVersion = 1;

struct StoreError {
    enum class Kind {
        NotADatabase,  ///< not a SQLite file, or another program's database
        Damaged,       ///< a SQLite file that fails its integrity check
        NewerSchema,   ///< written by a newer version of the program
        CannotOpen,    ///< missing folder that cannot be made, no permission
        ReadOnly,      ///< the file or its folder cannot be written
        DiskFull,
        Busy,  ///< another program holds the file past the timeout
        Other,
    };
    Kind kind = Kind::Other;
    std::string message;  ///< Chinese, names the file
};

/// A value or the reason there is none.
template <class T>
using StoreResult = std::variant<T, StoreError>;

/// One row of the 档案 list: what the list shows and searches, read from the
/// file in one pass. The birth's name is empty; name holds it.
struct ListedPerson {
    std::int64_t id = 0;
    QString name;
    QString note;
    KeptBirth birth;
};

/// The outcome of keeping one person.
struct Kept {
    std::int64_t id = 0;
    bool alreadyKept = false;  ///< the birth was kept before; nothing changed
};

/// The outcome of keeping many in one transaction.
struct KeptCounts {
    std::size_t added = 0;
    std::size_t alreadyKept = 0;
};

struct StoreOptions {
    /// The current local time, "2026-12-13T10:00:00"; empty for the clock.
    std::function<std::string()> now;
    /// Opens without writing anything: every change fails as on a read-only
    /// folder (a test seam, and the mode of commands that only read).
    bool readOnly = false;
    int busyTimeoutMs = 5000;
};

class PeopleStore {
  public:
    /// Opens file, making it (and its folder) when it does not exist.
    static StoreResult<std::unique_ptr<PeopleStore>> open(const std::filesystem::path& file,
                                                          StoreOptions options = {});
    ~PeopleStore();
    PeopleStore(const PeopleStore&) = delete;
    PeopleStore& operator=(const PeopleStore&) = delete;

    const std::filesystem::path& file() const { return file_; }

    /// Keeps the birth with note, or finds it kept already (its note stays).
    /// The birth must be valid (birthProblem); the id is the record's.
    StoreResult<Kept> keep(const KeptBirth& birth, const std::string& note);
    /// Keeps every person not kept yet, in one transaction. A person's
    /// `created` is kept when given, else the time of the call.
    StoreResult<KeptCounts> keepAll(const std::vector<Person>& people);
    /// False when there is no such id.
    StoreResult<bool> setNote(std::int64_t id, const std::string& note);
    StoreResult<bool> remove(std::int64_t id);

    StoreResult<std::optional<Person>> find(std::int64_t id);
    /// Everyone, in the order they were kept (by id).
    StoreResult<std::vector<Person>> all();
    /// Everyone as the list shows them, in the order they were kept; quicker
    /// than all() for 100,000 people.
    StoreResult<std::vector<ListedPerson>> listed();
    StoreResult<std::size_t> count();

    /// PRAGMA integrity_check: "ok" or what it found.
    StoreResult<std::string> integrityCheck();

    /// Test seam: the file may grow no further, as on a full disk (SQLite's
    /// own page limit, so the failure takes SQLite's full-disk path).
    void limitToCurrentSizeForTest();

  private:
    struct Connection;
    PeopleStore(std::filesystem::path file, StoreOptions options,
                std::unique_ptr<Connection> connection);
    /// One statement that changes at most one row, in its own transaction;
    /// whether it changed one.
    StoreResult<bool> changeRow(const QString& statement, const QVariantList& values);
    std::optional<StoreError> changeInTransaction(
        const std::function<std::optional<StoreError>()>& body);
    std::string now() const;

    std::filesystem::path file_;
    StoreOptions options_;
    std::unique_ptr<Connection> connection_;
};

/// The store's file: $KELMORA_PEOPLE_DB when set, else
/// ${XDG_DATA_HOME:-~/.local/share}/kelmora/people.db.
std::filesystem::path defaultPeopleFile();

}  // namespace kelmora::people
