// The SQLite store on real files: identity, changes, imports, the schema
// version, and the files it must refuse and leave as they are.
#include "people/people_store.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "people/people_access.h"
#include "tests/people/store_fixture.h"

namespace kelmora::people {
namespace {

namespace fs = std::filesystem;
using kelmora::testing::readFile;
using testing::birth;
using testing::queryValue;
using testing::valueOf;

// Fixture alias; open(), options(), file_, dir_ and clock_ come from the shared StoreTest.
class PeopleStoreTest : public testing::StoreTest {};

TEST_F(PeopleStoreTest, KeepsAPersonOnceByTheBirthAsEntered) {
    auto store = open();
    ASSERT_TRUE(store);
    const Kept first = valueOf(store->keep(birth("张三"), "老朋友"));
    EXPECT_FALSE(first.alreadyKept);

    clock_ = "2026-12-14T09:30:00";
    // Changing clock_ before keeping the same birth again shows the second keep stamps nothing:
    // same id, first note, first created time.
    const Kept again = valueOf(store->keep(birth("张三"), "另一条备注"));
    EXPECT_TRUE(again.alreadyKept);
    EXPECT_EQ(again.id, first.id);
    const std::optional<Person> kept = valueOf(store->find(first.id));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->birth, birth("张三"));
    EXPECT_EQ(kept->note, "老朋友") << "keeping again keeps the note";
    EXPECT_EQ(kept->created, "2026-12-13T10:00:00");

    // Anything that differs in the birth as entered is another person.
    KeptBirth female = birth("张三");
    female.isMale = false;
    // Trailing space, changed second or third argument to birth(), and the opposite sex. Each is
    // kept as new, so with the first there are five.
    for (const KeptBirth& other :
         {birth("张三 "), birth("张三", 17), birth("张三", 16, true), female})
        EXPECT_FALSE(valueOf(store->keep(other, "")).alreadyKept) << other.name;
    EXPECT_EQ(valueOf(store->count()), 5u);
}

TEST_F(PeopleStoreTest, ChangesNotesRemovesAndNeverReusesAnId) {
    auto store = open();
    ASSERT_TRUE(store);
    const std::int64_t a = valueOf(store->keep(birth("甲"), "")).id;
    const std::int64_t b = valueOf(store->keep(birth("乙"), "")).id;
    // The clock moves before setNote, so the changed stamp can be told apart from created.
    clock_ = "2026-12-15T08:00:00";
    EXPECT_TRUE(valueOf(store->setNote(a, "第一行\n第二行")));
    const Person changed = *valueOf(store->find(a));
    EXPECT_EQ(changed.note, "第一行\n第二行");
    EXPECT_EQ(changed.changed, "2026-12-15T08:00:00");
    EXPECT_EQ(changed.created, "2026-12-13T10:00:00");

    // remove reports true only the first time. After that, setNote and find on the same id report
    // nothing there.
    EXPECT_TRUE(valueOf(store->remove(b)));
    EXPECT_FALSE(valueOf(store->remove(b)));
    EXPECT_FALSE(valueOf(store->setNote(b, "x")));
    EXPECT_FALSE(valueOf(store->find(b)));
    // b was the highest id and is now deleted, yet the next id is still above it.
    EXPECT_GT(valueOf(store->keep(birth("丙"), "")).id, b)
        << "a script's old id never names another";
}

TEST_F(PeopleStoreTest, KeepsManyInOneGoAndImportingTwiceKeepsOneCopy) {
    auto store = open();
    ASSERT_TRUE(store);
    std::vector<Person> people(3);
    people[0].birth = birth("甲");
    people[0].created = "2001-02-03T04:05:06";
    people[1].birth = birth("乙");
    people[2].birth = birth("甲");  // the same person twice in one file
    // Within one call the second 甲 counts as already kept: 2 added, 1 already kept. A second call
    // finds all 3 already kept.
    const KeptCounts first = valueOf(store->keepAll(people));
    EXPECT_EQ(first.added, 2u);
    EXPECT_EQ(first.alreadyKept, 1u);
    const KeptCounts second = valueOf(store->keepAll(people));
    EXPECT_EQ(second.added, 0u);
    EXPECT_EQ(second.alreadyKept, 3u);

    // all() lists 甲 then 乙, the order they were added.
    const std::vector<Person> all = valueOf(store->all());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].created, "2001-02-03T04:05:06") << "an imported time is kept";
    EXPECT_EQ(all[1].created, "2026-12-13T10:00:00") << "none given: the time of the import";
}

TEST_F(PeopleStoreTest, ListsWhatItKeeps) {
    auto store = open();
    ASSERT_TRUE(store);
    // The births cover year 1900, a lunar leap month at hour 23, and year 2030.
    const KeptBirth births[] = {{"甲", true, false, false, 1900, 1, 1, 0},
                                {"乙", false, true, true, 2020, 4, 30, 23},
                                {"丙", false, false, false, 2030, 12, 31, 12}};
    for (const KeptBirth& b : births) valueOf(store->keep(b, b.name + "的备注"));
    const std::vector<Person> all = valueOf(store->all());
    const std::vector<ListedPerson> listed = valueOf(store->listed());
    ASSERT_EQ(listed.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(listed[i].id, all[i].id);
        EXPECT_EQ(listed[i].name.toStdString(), all[i].birth.name);
        EXPECT_EQ(listed[i].note.toStdString(), all[i].note);
        // The listed birth's name is overwritten before comparing, so only its other fields are
        // checked against the entered birth; the name was compared as a QString above.
        KeptBirth b = listed[i].birth;
        b.name = all[i].birth.name;
        EXPECT_EQ(b, births[i]) << i;
    }
}

TEST_F(PeopleStoreTest, WritesVersionOneInWriteAheadModeAndReadsItAgain) {
    ASSERT_FALSE(fs::exists(dir_ / "deeper"));
    // The parent folder "deeper" does not exist yet; open must create it.
    const fs::path file = dir_ / "deeper" / "people.db";
    {
        auto store = open(file, options());
        ASSERT_TRUE(store);
        valueOf(store->keep(birth("甲"), "n"));
    }
    // The schema version and journal mode are read through a separate connection after the store
    // has closed.
    EXPECT_EQ(queryValue(file, QStringLiteral("PRAGMA user_version")).toInt(), kSchemaVersion);
    EXPECT_EQ(queryValue(file, QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
    auto store = open(file, options());
    ASSERT_TRUE(store);
    EXPECT_EQ(valueOf(store->all()).size(), 1u);
    EXPECT_EQ(valueOf(store->integrityCheck()), "ok");
}

TEST_F(PeopleStoreTest, TwoOpeningsOfOneFileSeeEachOther) {
    // Two stores on one file. Each sees the other's write at once, without reopening.
    auto window = open();
    auto cli = open();
    ASSERT_TRUE(window && cli);
    valueOf(window->keep(birth("甲"), ""));
    valueOf(cli->keep(birth("乙"), ""));
    EXPECT_EQ(valueOf(window->count()), 2u);
    EXPECT_EQ(valueOf(cli->count()), 2u);
}

TEST_F(PeopleStoreTest, WaitsForABusyFileThenSaysSo) {
    auto store = open();
    ASSERT_TRUE(store);
    {
        // A second Qt connection takes the write lock with BEGIN IMMEDIATE. It lives in an inner
        // block because Qt expects every handle to a named connection gone before removeDatabase.
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(QString::fromStdString(file_.string()));
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));

        StoreOptions quick = options();
        // The store waits only 50 ms for the lock, then returns Busy with the file's path in the
        // message.
        quick.busyTimeoutMs = 50;
        auto impatient = open(file_, quick);
        ASSERT_TRUE(impatient);
        auto kept = impatient->keep(birth("甲"), "");
        ASSERT_TRUE(std::holds_alternative<StoreError>(kept));
        EXPECT_EQ(std::get<StoreError>(kept).kind, StoreError::Kind::Busy);
        EXPECT_NE(std::get<StoreError>(kept).message.find(file_.string()), std::string::npos);

        // Once the lock is released, the same store's next keep succeeds.
        ASSERT_TRUE(hold.exec(QStringLiteral("ROLLBACK")));
        EXPECT_FALSE(valueOf(impatient->keep(birth("甲"), "")).alreadyKept);
        hold.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

/// Makes a SQLite file by hand with the given statements.
void makeDatabase(const fs::path& file, const std::vector<QString>& statements) {
    {
        // Scoped so db is destroyed before removeDatabase drops the "maker" connection.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

TEST_F(PeopleStoreTest, RefusesFilesItCannotUseAndLeavesThemAsTheyAre) {
    // A 档案 file of many people, then damaged in the middle of its pages.
    const fs::path damaged = dir_ / "damaged.db";
    {
        // 3000 people with 40-byte notes make a file that reaches past the range overwritten next.
        auto store = open(damaged, options());
        ASSERT_TRUE(store);
        std::vector<Person> people(3000);
        for (std::size_t i = 0; i < people.size(); ++i) {
            people[i].birth = birth("人" + std::to_string(i));
            people[i].note = std::string(40, 'n');
        }
        valueOf(store->keepAll(people));
    }
    {
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites three 4096-byte blocks starting 20 blocks into the file with one repeated
        // byte.
        f.seekp(4096 * 20);
        const std::string junk(4096 * 3, '\x5A');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const fs::path text = dir_ / "text.db";
    std::ofstream(text) << "name,male\n张三,1\n";
    const fs::path newer = dir_ / "newer.db";
    // A file carrying the application_id set here and a user_version of 2 must be refused as
    // NewerSchema.
    makeDatabase(newer, {QStringLiteral("CREATE TABLE person (id INTEGER PRIMARY KEY)"),
                         QStringLiteral("PRAGMA application_id = 1263291730"),
                         QStringLiteral("PRAGMA user_version = 2")});
    const fs::path foreign = dir_ / "foreign.db";
    // A valid SQLite file with a table of its own and no application id is refused as
    // NotADatabase, the same kind as the plain text file.
    makeDatabase(foreign, {QStringLiteral("CREATE TABLE songs (title TEXT)"),
                           QStringLiteral("INSERT INTO songs VALUES ('x')")});

    struct Case {
        fs::path file;
        StoreError::Kind kind;
    };
    const Case cases[] = {
        {damaged, StoreError::Kind::Damaged},
        {text, StoreError::Kind::NotADatabase},
        {newer, StoreError::Kind::NewerSchema},
        {foreign, StoreError::Kind::NotADatabase},
    };
    // The bytes are read before and after each open attempt. A refused file must be named in the
    // message, be reported untouched with 没有改动, and stay byte for byte the same.
    for (const Case& c : cases) {
        const std::string before = readFile(c.file);
        auto opened = PeopleStore::open(c.file, options());
        ASSERT_TRUE(std::holds_alternative<StoreError>(opened)) << c.file;
        const StoreError& error = std::get<StoreError>(opened);
        EXPECT_EQ(error.kind, c.kind) << c.file << ": " << error.message;
        EXPECT_NE(error.message.find(c.file.string()), std::string::npos) << "names the file";
        EXPECT_NE(error.message.find("没有改动"), std::string::npos) << error.message;
        EXPECT_EQ(readFile(c.file), before) << c.file << " changed";
    }
}

TEST_F(PeopleStoreTest, AFullDiskLosesNothingKeptBefore) {
    auto store = open();
    ASSERT_TRUE(store);
    valueOf(store->keep(birth("甲"), "早已记下"));
    const std::vector<Person> before = valueOf(store->all());
    // Caps the file at its current size. The 500 people with 500-byte notes below cannot fit, so
    // keepAll fails as one whole.
    store->limitToCurrentSizeForTest();

    std::vector<Person> many(500);
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i].birth = birth("乙" + std::to_string(i));
        many[i].note = std::string(500, 'x');
    }
    auto kept = store->keepAll(many);
    ASSERT_TRUE(std::holds_alternative<StoreError>(kept));
    EXPECT_EQ(std::get<StoreError>(kept).kind, StoreError::Kind::DiskFull);
    EXPECT_NE(std::get<StoreError>(kept).message.find("磁盘已满"), std::string::npos);
    EXPECT_EQ(valueOf(store->all()), before) << "the failed import left nothing half done";
    EXPECT_EQ(valueOf(store->integrityCheck()), "ok");
    store.reset();

    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(valueOf(again->all()), before);
    // After reopening without the cap, the very same import adds all 500.
    EXPECT_EQ(valueOf(again->keepAll(many)).added, many.size()) << "with room, it goes in";
}

TEST_F(PeopleStoreTest, AReadOnlyOpeningChangesNothing) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        valueOf(store->keep(birth("甲"), ""));
    }
    const std::string before = readFile(file_);
    StoreOptions readOnly = options();
    readOnly.readOnly = true;
    auto store = open(file_, readOnly);
    ASSERT_TRUE(store);
    EXPECT_EQ(valueOf(store->count()), 1u);
    // Index 1 of each returned variant is the StoreError alternative, as the ReadOnly check on
    // keep below confirms.
    for (auto result : {store->keep(birth("乙"), "").index(), store->remove(1).index(),
                        store->setNote(1, "x").index()})
        EXPECT_EQ(result, 1u) << "every change fails";
    auto kept = store->keep(birth("乙"), "");
    EXPECT_EQ(std::get<StoreError>(kept).kind, StoreError::Kind::ReadOnly);
    store.reset();
    // Even a failed change must leave the file's bytes as they were.
    EXPECT_EQ(readFile(file_), before);
}

TEST_F(PeopleStoreTest, TheWindowsOpenTheFileAtFirstUseAndGiveUpOnAnUnusableOne) {
    // PeopleAccess opens nothing in its constructor; the first use() creates the file, and later
    // uses return the same store.
    PeopleAccess fresh(file_, options());
    EXPECT_FALSE(fs::exists(file_)) << "nothing is opened before it is used";
    const PeopleAccess::Use first = fresh.use();
    ASSERT_NE(first.store, nullptr);
    EXPECT_FALSE(first.message);
    EXPECT_EQ(fresh.use().store, first.store);

    const fs::path text = dir_ / "text.db";
    std::ofstream(text) << "not a database";
    // A file that is not a database is refused at first use. The message names the path and says
    // 这次运行不使用档案, and the refusal is then remembered in unusable().
    PeopleAccess bad(text, options());
    const PeopleAccess::Use refused = bad.use();
    EXPECT_EQ(refused.store, nullptr);
    ASSERT_TRUE(refused.message);
    EXPECT_NE(refused.message->find(text.string()), std::string::npos);
    EXPECT_NE(refused.message->find("这次运行不使用档案"), std::string::npos);
    const PeopleAccess::Use later = bad.use();
    EXPECT_EQ(later.store, nullptr);
    EXPECT_FALSE(later.message) << "said once";
    ASSERT_TRUE(bad.unusable());
    EXPECT_EQ(bad.unusable()->kind, StoreError::Kind::NotADatabase);

    // A folder that cannot be made is a passing trouble: said at each try,
    // and tried again.
    std::ofstream(dir_ / "blocked") << "a file where the folder should be";
    // A plain file named "blocked" stands where the folder must be made. Each use() reports it,
    // unusable() stays empty, and removing the file lets the next use() open the store.
    PeopleAccess blocked(dir_ / "blocked" / "people.db", options());
    EXPECT_TRUE(blocked.use().message);
    EXPECT_TRUE(blocked.use().message);
    EXPECT_FALSE(blocked.unusable());
    fs::remove(dir_ / "blocked");
    EXPECT_NE(blocked.use().store, nullptr);
}

/// A small tmpfs of the test's own, where the test may mount one (as root,
/// which CI is): a real full disk and a real read-only folder.
class SmallDisk {
  public:
    // Mounts a tmpfs of the given size over dir. On failure it records strerror(errno), so the
    // tests that need it can skip with the reason.
    SmallDisk(fs::path dir, const char* size)
        : dir_(std::move(dir)), options_(std::string("size=") + size) {
        fs::create_directories(dir_);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    // A lazy unmount detaches the mount even while the store's files are still open.
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    // Remounts the same tmpfs read-only, passing the same size option.
    bool makeReadOnly() {
        return ::mount("tmpfs", dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options_.c_str()) ==
               0;
    }

  private:
    fs::path dir_;
    std::string options_;
    bool mounted_ = false;
    std::string error_;
};

TEST_F(PeopleStoreTest, AFullDiskRefusesTheChangeAndKeepsEveryoneReportedDone) {
    // A 256 KiB disk. People with 3000-byte notes are kept one at a time, up to 1000, until the
    // first failure.
    SmallDisk disk(dir_ / "small", "256k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const fs::path file = dir_ / "small" / "people.db";
    std::vector<std::int64_t> done;
    std::optional<StoreError> failure;
    {
        auto store = open(file, options());
        ASSERT_TRUE(store);
        for (int i = 0; i < 1000 && !failure; ++i) {
            auto kept = store->keep(birth("人" + std::to_string(i)), std::string(3000, 'x'));
            if (auto* error = std::get_if<StoreError>(&kept))
                failure = *error;
            else
                done.push_back(std::get<Kept>(kept).id);
        }
        ASSERT_TRUE(failure) << "the disk never filled";
        EXPECT_GT(done.size(), 3u) << "the disk had room for a few";
        EXPECT_EQ(failure->kind, StoreError::Kind::DiskFull) << failure->message;
        EXPECT_NE(failure->message.find("已有的档案没有丢失"), std::string::npos);
        // The store counts exactly the people whose keep returned an id, no more.
        EXPECT_EQ(valueOf(store->count()), done.size());
    }
    auto store = open(file, options());
    ASSERT_TRUE(store);
    const std::vector<Person> all = valueOf(store->all());
    ASSERT_EQ(all.size(), done.size());
    // After reopening, all() returns the recorded ids in the order they were kept, and
    // integrity_check passes.
    for (std::size_t i = 0; i < done.size(); ++i) EXPECT_EQ(all[i].id, done[i]);
    EXPECT_EQ(valueOf(store->integrityCheck()), "ok");
}

TEST_F(PeopleStoreTest, AReadOnlyFolderIsReadAndRefusesChanges) {
    // Three people are written on a 1 MiB disk, which is then remounted read-only.
    SmallDisk disk(dir_ / "small", "1m");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
    const fs::path file = dir_ / "small" / "people.db";
    {
        auto store = open(file, options());
        ASSERT_TRUE(store);
        for (const char* name : {"甲", "乙", "丙"}) valueOf(store->keep(birth(name), ""));
    }
    ASSERT_TRUE(disk.makeReadOnly());
    // The store is opened with ordinary options, not readOnly. It still opens and reads, refuses
    // the change as ReadOnly, and keeps its count of 3.
    auto store = open(file, options());
    ASSERT_TRUE(store);
    EXPECT_EQ(valueOf(store->count()), 3u);
    auto kept = store->keep(birth("丁"), "");
    ASSERT_TRUE(std::holds_alternative<StoreError>(kept));
    EXPECT_EQ(std::get<StoreError>(kept).kind, StoreError::Kind::ReadOnly)
        << std::get<StoreError>(kept).message;
    EXPECT_EQ(valueOf(store->count()), 3u);
}

}  // namespace
}  // namespace kelmora::people
