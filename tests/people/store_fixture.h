// A real SQLite file in a fresh temporary folder for each test, the Qt
// application object Qt SQL needs for its driver, and a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <string>
#include <variant>

#include "people/people_store.h"
#include "tests/platform/temp_folder.h"

namespace kelmora::people::testing {

/// Qt SQL loads its driver as a plugin, which needs an application object.
inline void ensureCoreApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "kelmora-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

inline KeptBirth birth(std::string name, std::int32_t day = 16, bool lunar = false) {
    return KeptBirth{std::move(name), true, lunar, false, 1975, 3, day, 8};
}

/// A value of one PRAGMA or query, read on a connection of the test's own.
inline QVariant queryValue(const std::filesystem::path& file, const QString& sql) {
    QVariant value;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(QString::fromStdString(file.string()));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) value = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return value;
}

class StoreTest : public kelmora::testing::TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        ensureCoreApplication();
        file_ = dir_ / "people.db";
    }

    StoreOptions options() {
        StoreOptions o;
        o.now = [this] { return clock_; };
        return o;
    }

    /// The store on file, or a failed test.
    std::unique_ptr<PeopleStore> open(const std::filesystem::path& file, StoreOptions o) {
        auto opened = PeopleStore::open(file, std::move(o));
        if (auto* error = std::get_if<StoreError>(&opened)) {
            ADD_FAILURE() << "cannot open: " << error->message;
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<PeopleStore>>(opened));
    }
    std::unique_ptr<PeopleStore> open() { return open(file_, options()); }

    std::filesystem::path file_;
    std::string clock_ = "2026-12-13T10:00:00";
};

/// The value of a result, or a failed test and a default value.
template <class T>
T valueOf(StoreResult<T> result) {
    if (auto* error = std::get_if<StoreError>(&result)) {
        ADD_FAILURE() << error->message;
        return T{};
    }
    return std::move(std::get<T>(result));
}

}  // namespace kelmora::people::testing
