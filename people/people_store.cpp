/*
 * Keeps people in an SQLite file through Qt SQL, with one named connection per store. Before
 * writing anything, open reads the application id, schema version and object count, and runs a
 * quick check on a file that is not fresh. It then turns on write-ahead logging and full sync, and
 * applies the missing migration steps in one transaction. Every change goes through
 * changeInTransaction, which begins immediately, runs a body, then commits or rolls back; keep,
 * keepAll, setNote and remove supply such bodies. Driver errors are mapped by SQLite result code
 * to StoreError kinds, with Chinese messages that name the file.
 */
#include "people/people_store.h"

#include <unistd.h>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/user_dirs.h"

namespace kelmora::people {
namespace fs = std::filesystem;
namespace {

/// PRAGMA application_id of a 档案 file: "KLMR".
constexpr std::int32_t kApplicationId = 0x4B4C4D52;

/// kMigrations[v] brings a file of schema version v to v + 1, in the same
/// transaction that sets the new version. Steps are only ever appended.
constexpr std::array<std::array<const char*, 1>, kSchemaVersion> kMigrations{{
    {"CREATE TABLE person ("
     " id INTEGER PRIMARY KEY AUTOINCREMENT,"
     " name TEXT NOT NULL,"
     " male INTEGER NOT NULL CHECK (male IN (0, 1)),"
     " lunar INTEGER NOT NULL CHECK (lunar IN (0, 1)),"
     " leap INTEGER NOT NULL CHECK (leap IN (0, 1)),"
     " y INTEGER NOT NULL CHECK (y BETWEEN 1 AND 9999),"
     " m INTEGER NOT NULL CHECK (m BETWEEN 1 AND 12),"
     " d INTEGER NOT NULL CHECK (d BETWEEN 1 AND 31),"
     " hour INTEGER NOT NULL CHECK (hour BETWEEN 0 AND 23),"
     " note TEXT NOT NULL DEFAULT '',"
     " created TEXT NOT NULL,"
     " changed TEXT NOT NULL,"
     // A person is the birth as entered; this index also sorts by name.
     " UNIQUE (name, male, lunar, leap, y, m, d, hour))"},
}};

// personOf reads values by position in this list: 0 is the id, 1-8 the birth, and 9-11 the note
// and the two times.
constexpr const char* kColumns =
    "id, name, male, lunar, leap, y, m, d, hour, note, created, changed";

// SQLite's primary result codes that mean something to the user.
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADb = 26;

QString qs(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string named(const fs::path& file) {
    // The file name is wrapped in Chinese quotation marks for the messages.
    return "“" + file.string() + "”";
}

// detail is used only by NewerSchema (the version number), CannotOpen and the generic message.
StoreError errorOf(StoreError::Kind kind, const fs::path& file, const std::string& detail = {}) {
    const std::string f = named(file);
    // Write failures end with this sentence, because each change runs in a transaction that is
    // rolled back on failure.
    const std::string kept = "已有的档案没有丢失。";
    switch (kind) {
        case StoreError::Kind::NotADatabase:
            return {kind, f + " 不是档案文件，没有改动它。"};
        case StoreError::Kind::Damaged:
            return {kind, "档案文件 " + f + " 已损坏，没有改动它。"};
        case StoreError::Kind::NewerSchema:
            return {kind, "档案文件 " + f + " 由较新版本的程序写成（第 " + detail +
                              " 版），这个版本不能使用它，没有改动它。"};
        case StoreError::Kind::CannotOpen:
            return {kind, "打不开档案文件 " + f + (detail.empty() ? "。" : "：" + detail)};
        case StoreError::Kind::ReadOnly:
            return {kind,
                    "档案文件 " + f + " 或它所在的文件夹不能写入，这次的改动没有保存；" + kept};
        case StoreError::Kind::DiskFull:
            return {kind, "磁盘已满，这次的改动没有保存到 " + f + "；" + kept};
        case StoreError::Kind::Busy:
            return {kind, "档案文件 " + f + " 正被另一个程序使用，请稍后再试；" + kept};
        case StoreError::Kind::Other:
            break;
    }
    // Other, and any value the switch does not list, gets the generic message with the driver's
    // detail.
    return {StoreError::Kind::Other, "读写档案文件 " + f + " 时出错：" + detail};
}

StoreError errorOf(const QSqlError& error, const fs::path& file) {
    // The driver reports SQLite's result code; extended codes keep the
    // primary one in their low byte.
    bool ok = false;
    // Example: SQLite's extended write I/O error 778 is 0x30A; & 0xff gives 10, the primary I/O
    // error code.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    const std::string detail = error.text().toStdString();
    // A code that is not a number cannot be classified, so the driver's text is kept.
    if (!ok) return errorOf(StoreError::Kind::Other, file, detail);
    switch (code) {
        case kSqliteNotADb:
            return errorOf(StoreError::Kind::NotADatabase, file);
        case kSqliteCorrupt:
            return errorOf(StoreError::Kind::Damaged, file);
        case kSqliteFull:
            return errorOf(StoreError::Kind::DiskFull, file);
        case kSqliteReadOnly:
        case kSqlitePerm:
            return errorOf(StoreError::Kind::ReadOnly, file);
        case kSqliteCantOpen:
            return errorOf(StoreError::Kind::CannotOpen, file, detail);
        case kSqliteBusy:
        case kSqliteLocked:
            return errorOf(StoreError::Kind::Busy, file);
        // I/O errors join the unlisted codes as Other and keep the driver's text.
        case kSqliteIoErr:
        default:
            return errorOf(StoreError::Kind::Other, file, detail);
    }
}

/// True when the file's folder cannot be written.
bool folderIsReadOnly(const fs::path& file) {
    // A bare file name lies in the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // errno is read only after access fails. Causes other than a read-only mount or denied
    // permission, such as a missing folder, do not count.
    return ::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
}

// first is the column of the name; the seven birth values follow it in table order.
KeptBirth birthOf(const QSqlQuery& q, int first) {
    KeptBirth b;
    b.name = q.value(first).toString().toStdString();
    b.isMale = q.value(first + 1).toInt() != 0;
    b.isLunar = q.value(first + 2).toInt() != 0;
    b.isLeap = q.value(first + 3).toInt() != 0;
    b.year = q.value(first + 4).toInt();
    b.month = q.value(first + 5).toInt();
    b.day = q.value(first + 6).toInt();
    b.hour = q.value(first + 7).toInt();
    return b;
}

Person personOf(const QSqlQuery& q) {
    Person p;
    p.id = q.value(0).toLongLong();
    p.birth = birthOf(q, 1);
    p.note = q.value(9).toString().toStdString();
    p.created = q.value(10).toString().toStdString();
    p.changed = q.value(11).toString().toStdString();
    return p;
}

void bindBirth(QSqlQuery& q, const KeptBirth& b) {
    q.addBindValue(qs(b.name));
    q.addBindValue(b.isMale ? 1 : 0);
    q.addBindValue(b.isLunar ? 1 : 0);
    // The leap flag is stored only with a lunar date, so a solar birth is always bound with leap 0
    // and meets the unique index in one form.
    q.addBindValue(b.isLunar && b.isLeap ? 1 : 0);
    q.addBindValue(b.year);
    q.addBindValue(b.month);
    q.addBindValue(b.day);
    q.addBindValue(b.hour);
}

// ON CONFLICT DO NOTHING turns a duplicate birth into zero affected rows instead of an error;
// callers count that as already kept.
constexpr const char* kInsert =
    "INSERT INTO person (name, male, lunar, leap, y, m, d, hour, note, created, changed)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING";
// Finds the existing person's id after a skipped insert, binding the same eight values that the
// unique index covers.
constexpr const char* kFindBirth =
    "SELECT id FROM person WHERE name = ? AND male = ? AND lunar = ? AND leap = ? AND y = ?"
    " AND m = ? AND d = ? AND hour = ?";

}  // namespace

/// One Qt SQL connection of its own name, removed with the store.
struct PeopleStore::Connection {
    QString name;
    QSqlDatabase db;

    /// unchangeable: the file lies where nothing can write (a read-only
    /// folder or mount), so SQLite may read it without the log's index,
    /// which it could not make there.
    Connection(const fs::path& file, const StoreOptions& options, bool unchangeable) {
        // A process-wide counter gives each connection its own Qt connection name, so several
        // stores can be open at once.
        static std::atomic<int> serial{0};
        name = QStringLiteral("kelmora-people-%1").arg(serial++);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QString connectOptions =
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeoutMs);
        // A store opened read-only and a file in an unwritable place both open SQLite read-only.
        if (options.readOnly || unchangeable)
            connectOptions += QStringLiteral(";QSQLITE_OPEN_READONLY");
        if (unchangeable) {
            const QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
            // immutable=1 is an SQLite URI parameter, so the path becomes a percent-encoded file
            // URL and URI opening is switched on.
            db.setDatabaseName(url.toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
            connectOptions += QStringLiteral(";QSQLITE_OPEN_URI");
        } else {
            db.setDatabaseName(QString::fromStdString(file.string()));
        }
        db.setConnectOptions(connectOptions);
    }
    // removeDatabase runs only after db is closed and reset, so no handle to the named connection
    // is still alive.
    ~Connection() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    /// Runs one statement; the error when it fails.
    std::optional<QSqlError> exec(const QString& sql) {
        QSqlQuery q(db);
        if (q.exec(sql)) return std::nullopt;
        return q.lastError();
    }
    /// The first column of the first row of a statement.
    std::variant<QVariant, QSqlError> value(const QString& sql) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) return q.lastError();
        // No row and no error gives an empty QVariant rather than an error.
        if (!q.next())
            return q.lastError().isValid() ? std::variant<QVariant, QSqlError>(q.lastError())
                                           : QVariant();
        return q.value(0);
    }
};

PeopleStore::PeopleStore(fs::path file, StoreOptions options,
                         std::unique_ptr<Connection> connection)
    : file_(std::move(file)), options_(std::move(options)), connection_(std::move(connection)) {}

PeopleStore::~PeopleStore() = default;

StoreResult<std::unique_ptr<PeopleStore>> PeopleStore::open(const fs::path& file,
                                                            StoreOptions options) {
    std::error_code ec;
    // The folder is created only for a missing file of a writable store; an existing file is
    // opened as it is.
    if (!options.readOnly && !file.parent_path().empty() && !fs::exists(file, ec)) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            // Permission or read-only errors on the folder are reported as ReadOnly, with the
            // system's message.
            const bool readOnly =
                ec == std::errc::read_only_file_system || ec == std::errc::permission_denied;
            return errorOf(readOnly ? StoreError::Kind::ReadOnly : StoreError::Kind::CannotOpen,
                           file, ec.message());
        }
    }
    // Nothing is written until the file is known to be ours and not newer.
    std::array<int, 3> probe{};  // application id, schema version, schema entries
    std::unique_ptr<Connection> connection;
    // The loop runs at most twice. The second try opens the file as immutable, and happens only if
    // the first failed as CannotOpen in a read-only folder.
    for (bool unchangeable = false;; unchangeable = true) {
        connection = std::make_unique<Connection>(file, options, unchangeable);
        // An invalid handle means the QSQLITE driver could not be loaded.
        if (!connection->db.isValid())
            return errorOf(StoreError::Kind::CannotOpen, file,
                           "没有 Qt 的 SQLite 驱动 (libqt6sql6-sqlite)");
        std::optional<QSqlError> failure;
        if (!connection->db.open()) failure = connection->db.lastError();
        const std::array<const char*, 3> probes{"PRAGMA application_id", "PRAGMA user_version",
                                                "SELECT count(*) FROM sqlite_master"};
        // When open itself failed, no probe runs; otherwise the probes stop at the first error.
        for (std::size_t i = 0; i < probes.size() && !failure; ++i) {
            auto v = connection->value(QString::fromLatin1(probes[i]));
            if (auto* e = std::get_if<QSqlError>(&v))
                failure = *e;
            else
                probe[i] = std::get<QVariant>(v).toInt();
        }
        // probe holds the three integers only when every probe succeeded.
        if (!failure) break;
        // In a read-only folder the write-ahead log's index cannot be made:
        // the file is read as one nothing can change, and every change is
        // refused as read-only.
        const StoreError error = errorOf(*failure, file);
        // Any other failure, or a second failure, ends open with the mapped error.
        if (unchangeable || error.kind != StoreError::Kind::CannotOpen || !folderIsReadOnly(file))
            return error;
    }
    const auto [applicationId, version, entries] = probe;
    // Example: a new empty file reads 0, 0, 0 and is fresh. A file with tables but application id
    // 0 has entries above 0, so it is refused as NotADatabase.
    const bool fresh = applicationId == 0 && version == 0 && entries == 0;
    if (!fresh && applicationId != kApplicationId)
        return errorOf(StoreError::Kind::NotADatabase, file);
    // A newer file is refused before any write, and its version number goes into the message.
    if (version > kSchemaVersion)
        return errorOf(StoreError::Kind::NewerSchema, file, std::to_string(version));
    if (!fresh) {
        // quick_check gives "ok" when it finds nothing wrong; any other first row is treated as
        // damage.
        auto check = connection->value(QStringLiteral("PRAGMA quick_check"));
        if (auto* e = std::get_if<QSqlError>(&check)) return errorOf(*e, file);
        if (std::get<QVariant>(check).toString() != QStringLiteral("ok"))
            return errorOf(StoreError::Kind::Damaged, file);
    }

    // Each change is synced before it is reported done: a killed process or
    // a lost machine keeps it. A file on a read-only mount stays readable in
    // the mode it has, so a failed switch of the journal is no failure here.
    static_cast<void>(connection->exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    // Unlike the journal switch, a failure to set full sync stops the open.
    if (auto e = connection->exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return errorOf(*e, file);

    std::unique_ptr<PeopleStore> store(
        new PeopleStore(file, std::move(options), std::move(connection)));
    // Migration runs only when the file is behind; a fresh file is at version 0 and takes every
    // step.
    if (version < kSchemaVersion) {
        const auto migrate = [&]() -> std::optional<StoreError> {
            Connection& c = *store->connection_;
            for (int v = version; v < kSchemaVersion; ++v) {
                // Steps run from the file's version upward, so a file at version v skips the first
                // v entries.
                for (const char* statement : kMigrations[static_cast<std::size_t>(v)])
                    if (auto e = c.exec(QString::fromLatin1(statement))) return errorOf(*e, file);
            }
            // The id and version are set last, inside the same transaction, so a failed step
            // leaves the file at its old version.
            for (const QString& pragma :
                 {QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
                  QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)}) {
                if (auto e = c.exec(pragma)) return errorOf(*e, file);
            }
            return std::nullopt;
        };
        if (auto e = store->changeInTransaction(migrate)) return *e;
    }
    return store;
}

std::string PeopleStore::now() const {
    // options_.now, when set, replaces the clock; otherwise the current local time is given in
    // Qt's ISO form.
    if (options_.now) return options_.now();
    return QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
}

std::optional<StoreError> PeopleStore::changeInTransaction(
    const std::function<std::optional<StoreError>()>& body) {
    Connection& c = *connection_;
    // IMMEDIATE takes the write lock at once, so a busy file waits for the
    // timeout instead of failing halfway.
    if (auto e = c.exec(QStringLiteral("BEGIN IMMEDIATE"))) return errorOf(*e, file_);
    // body runs between BEGIN and COMMIT; an error from body skips the commit.
    std::optional<StoreError> failure = body();
    if (!failure) {
        if (auto e = c.exec(QStringLiteral("COMMIT"))) failure = errorOf(*e, file_);
    }
    // The rollback's own error is dropped, so the caller sees the first failure.
    if (failure) static_cast<void>(c.exec(QStringLiteral("ROLLBACK")));
    return failure;
}

StoreResult<Kept> PeopleStore::keep(const KeptBirth& birth, const std::string& note) {
    Kept kept;
    // One timestamp serves as both created and changed.
    const std::string time = now();
    const auto body = [&]() -> std::optional<StoreError> {
        QSqlQuery q(connection_->db);
        q.prepare(QString::fromLatin1(kInsert));
        bindBirth(q, birth);
        q.addBindValue(qs(note));
        q.addBindValue(qs(time));
        q.addBindValue(qs(time));
        if (!q.exec()) return errorOf(q.lastError(), file_);
        // One affected row means a new person. Zero means the insert met an existing birth and did
        // nothing.
        if (q.numRowsAffected() == 1) {
            kept.id = q.lastInsertId().toLongLong();
            return std::nullopt;
        }
        QSqlQuery find(connection_->db);
        find.prepare(QString::fromLatin1(kFindBirth));
        bindBirth(find, birth);
        // The birth that blocked the insert should be found inside the same transaction, so a
        // failed or empty lookup is reported as an error.
        if (!find.exec() || !find.next()) return errorOf(find.lastError(), file_);
        kept.id = find.value(0).toLongLong();
        kept.alreadyKept = true;
        return std::nullopt;
    };
    if (auto e = changeInTransaction(body)) return *e;
    return kept;
}

StoreResult<KeptCounts> PeopleStore::keepAll(const std::vector<Person>& people) {
    KeptCounts counts;
    const std::string time = now();
    const auto body = [&]() -> std::optional<StoreError> {
        QSqlQuery q(connection_->db);
        // The statement is prepared once, then re-bound and run for each person, all in one
        // transaction. One failed insert rolls back the whole batch, and its counts are not
        // returned.
        q.prepare(QString::fromLatin1(kInsert));
        for (const Person& p : people) {
            bindBirth(q, p.birth);
            q.addBindValue(qs(p.note));
            // An imported created time is kept, and an empty one takes the time of this call;
            // changed is always this call's time.
            q.addBindValue(qs(p.created.empty() ? time : p.created));
            q.addBindValue(qs(time));
            if (!q.exec()) return errorOf(q.lastError(), file_);
            (q.numRowsAffected() == 1 ? counts.added : counts.alreadyKept) += 1;
        }
        return std::nullopt;
    };
    if (auto e = changeInTransaction(body)) return *e;
    return counts;
}

StoreResult<bool> PeopleStore::changeRow(const QString& statement, const QVariantList& values) {
    bool found = false;
    const auto body = [&]() -> std::optional<StoreError> {
        QSqlQuery q(connection_->db);
        q.prepare(statement);
        for (const QVariant& value : values) q.addBindValue(value);
        if (!q.exec()) return errorOf(q.lastError(), file_);
        // found tells whether the id existed; a missing id is not an error.
        found = q.numRowsAffected() == 1;
        return std::nullopt;
    };
    if (auto e = changeInTransaction(body)) return *e;
    return found;
}

StoreResult<bool> PeopleStore::setNote(std::int64_t id, const std::string& note) {
    // Changing the note also stamps changed with the current time.
    return changeRow(QStringLiteral("UPDATE person SET note = ?, changed = ? WHERE id = ?"),
                     {qs(note), qs(now()), static_cast<qlonglong>(id)});
}

StoreResult<bool> PeopleStore::remove(std::int64_t id) {
    return changeRow(QStringLiteral("DELETE FROM person WHERE id = ?"),
                     {static_cast<qlonglong>(id)});
}

StoreResult<std::optional<Person>> PeopleStore::find(std::int64_t id) {
    QSqlQuery q(connection_->db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM person WHERE id = ?").arg(QLatin1String(kColumns)));
    q.addBindValue(static_cast<qlonglong>(id));
    if (!q.exec()) return errorOf(q.lastError(), file_);
    // An id with no row gives an empty optional, not an error.
    if (q.next()) return std::optional<Person>(personOf(q));
    if (q.lastError().isValid()) return errorOf(q.lastError(), file_);
    return std::optional<Person>();
}

StoreResult<std::vector<Person>> PeopleStore::all() {
    std::vector<Person> people;
    QSqlQuery q(connection_->db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM person ORDER BY id").arg(QLatin1String(kColumns))))
        return errorOf(q.lastError(), file_);
    while (q.next()) people.push_back(personOf(q));
    // next() only returns false, so an error while stepping is checked after the loop.
    if (q.lastError().isValid()) return errorOf(q.lastError(), file_);
    return people;
}

StoreResult<std::vector<ListedPerson>> PeopleStore::listed() {
    std::vector<ListedPerson> people;
    // Room for everyone at once: no copies while the list grows.
    if (auto n = count(); std::holds_alternative<std::size_t>(n))
        people.reserve(std::get<std::size_t>(n));
    QSqlQuery q(connection_->db);
    q.setForwardOnly(true);
    // Qt SQL's cost is per value read, so the birth's seven small numbers
    // come as one: sex, calendar and leap flags in bits 0-2, the hour in
    // 3-7, the day in 8-12, the month in 13-16 and the year from bit 17.
    // (SQLite gives | and << the same precedence.)
    if (!q.exec(QStringLiteral("SELECT id, name, note, male | (lunar << 1) | (leap << 2)"
                               " | (hour << 3) | (d << 8) | (m << 13) | (y << 17)"
                               " FROM person ORDER BY id")))
        return errorOf(q.lastError(), file_);
    while (q.next()) {
        ListedPerson p;
        p.id = q.value(0).toLongLong();
        p.name = q.value(1).toString();
        p.note = q.value(2).toString();
        // Example: male, lunar, not leap, hour 9, day 15, month 8, year 1990 packs as 1 | 2 | 9<<3
        // | 15<<8 | 8<<13 | 1990<<17. The masks 31, 31 and 15 match the 5-, 5- and 4-bit fields.
        const qlonglong packed = q.value(3).toLongLong();
        p.birth.isMale = (packed & 1) != 0;
        p.birth.isLunar = (packed & 2) != 0;
        p.birth.isLeap = (packed & 4) != 0;
        p.birth.hour = static_cast<std::int32_t>((packed >> 3) & 31);
        p.birth.day = static_cast<std::int32_t>((packed >> 8) & 31);
        p.birth.month = static_cast<std::int32_t>((packed >> 13) & 15);
        // The year takes every bit from 17 up, so it needs no mask.
        p.birth.year = static_cast<std::int32_t>(packed >> 17);
        people.push_back(std::move(p));
    }
    if (q.lastError().isValid()) return errorOf(q.lastError(), file_);
    return people;
}

StoreResult<std::size_t> PeopleStore::count() {
    auto v = connection_->value(QStringLiteral("SELECT count(*) FROM person"));
    if (auto* e = std::get_if<QSqlError>(&v)) return errorOf(*e, file_);
    return static_cast<std::size_t>(std::get<QVariant>(v).toLongLong());
}

StoreResult<std::string> PeopleStore::integrityCheck() {
    QSqlQuery q(connection_->db);
    q.setForwardOnly(true);
    // integrity_check gives one row per problem found, or a single "ok"; the rows are joined with
    // line breaks.
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) return errorOf(q.lastError(), file_);
    std::string report;
    while (q.next()) {
        if (!report.empty()) report += '\n';
        report += q.value(0).toString().toStdString();
    }
    return report;
}

void PeopleStore::limitToCurrentSizeForTest() {
    // The page limit becomes the current page count, so any write needing a new page fails with
    // SQLite's full error, which maps to DiskFull.
    auto pages = connection_->value(QStringLiteral("PRAGMA page_count"));
    if (const auto* n = std::get_if<QVariant>(&pages))
        static_cast<void>(
            connection_->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(n->toInt())));
}

fs::path defaultPeopleFile() {
    // A non-empty KELMORA_PEOPLE_DB replaces the default location; an empty value is ignored.
    if (const char* file = std::getenv("KELMORA_PEOPLE_DB"); file != nullptr && *file != '\0')
        return file;
    return platform::userDataDir() / "people.db";
}

}  // namespace kelmora::people
