// The people kept (档案) with 100,000 people: opening the store and the
// window, one keystroke of the search (the list filtered and painted), and
// `kelmora-cli people import` and `people list --json` run in-process.
// Goals: window under 200 ms, keystroke under 16 ms, import under 10 s,
// list under 2 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <variant>

#include "cli/commands.h"
#include "people/exchange.h"
#include "people/people_store.h"
#include "people/ui/people_form.h"

namespace {

namespace fs = std::filesystem;
using namespace kelmora::people;

constexpr int kPeople = 100000;

/// A folder of the benchmark's own with a JSON file of 100,000 people with
/// common Chinese names and a store that holds them, made once.
struct Fixture {
    fs::path dir;
    fs::path json;
    fs::path store;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "kelmora-bench-people-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        json = dir / "people.json";
        store = dir / "people.db";
        const char* surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                  "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
        const char* given[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊",   "军",
                               "洋", "勇", "艳", "杰",   "娟", "涛", "明", "超", "秀兰", "霞"};
        std::mt19937 random(7);
        std::vector<Person> people(kPeople);
        for (int i = 0; i < kPeople; ++i) {
            Person& p = people[static_cast<std::size_t>(i)];
            p.birth = KeptBirth{
                std::string(surnames[random() % 20]) + given[random() % 20] + given[random() % 20],
                i % 2 == 0,
                i % 4 == 0,
                false,
                static_cast<std::int32_t>(1901 + random() % 129),
                static_cast<std::int32_t>(1 + random() % 12),
                static_cast<std::int32_t>(1 + random() % 28),
                static_cast<std::int32_t>(random() % 24)};
            p.note = i % 3 == 0 ? "同事，喜欢下棋" : "";
            p.created = "2026-12-01T09:00:00";
        }
        std::ofstream(json) << exportText(people, FileFormat::Json);
        auto opened = PeopleStore::open(store);
        std::get<std::unique_ptr<PeopleStore>>(opened)->keepAll(people);
    }
    ~Fixture() { fs::remove_all(dir); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::unique_ptr<PeopleStore> openStore() {
    auto opened = PeopleStore::open(fixture().store);
    if (auto* error = std::get_if<StoreError>(&opened)) {
        std::cerr << error->message << "\n";
        std::abort();
    }
    return std::move(std::get<std::unique_ptr<PeopleStore>>(opened));
}

void BM_OpenPeopleStore(benchmark::State& state) {
    fixture();
    for (auto _ : state) benchmark::DoNotOptimize(openStore());
}
BENCHMARK(BM_OpenPeopleStore)->Unit(benchmark::kMillisecond);

// The window read from an open store, shown and painted once.
void BM_OpenPeopleWindow(benchmark::State& state) {
    auto store = openStore();
    for (auto _ : state) {
        TfmPeople window(*store);
        window.show();
        window.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenPeopleWindow)->Unit(benchmark::kMillisecond);

// One keystroke: the search text grows or shrinks by a character, the list
// is filtered and painted.
void BM_SearchKeystroke(benchmark::State& state) {
    auto store = openStore();
    TfmPeople window(*store);
    window.show();
    QApplication::processEvents();
    const QString typed[] = {QStringLiteral("王"),
                             QStringLiteral("王秀"),
                             QStringLiteral("王秀英"),
                             QStringLiteral("王秀"),
                             QString(),
                             QStringLiteral("林"),
                             QStringLiteral("林静"),
                             QString()};
    std::size_t i = 0;
    for (auto _ : state) {
        window.e_Search->setText(typed[i++ % std::size(typed)]);
        window.repaint();
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

int runCli(std::vector<std::string_view> args) {
    std::istringstream in;
    std::ostringstream out, err;
    return kelmora::cli::runPeople(args, kelmora::cli::CommandIo{in, out, err});
}

// `kelmora-cli people import` of the 100,000 into a new file.
void BM_CliImport(benchmark::State& state) {
    const std::string json = fixture().json.string();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path file = fixture().dir / ("import" + std::to_string(round++) + ".db");
        ::setenv("KELMORA_PEOPLE_DB", file.c_str(), 1);
        state.ResumeTiming();
        if (runCli({"import", json}) != 0) state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_CliImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// `kelmora-cli people list --json` of the 100,000.
void BM_CliListJson(benchmark::State& state) {
    ::setenv("KELMORA_PEOPLE_DB", fixture().store.c_str(), 1);
    for (auto _ : state)
        if (runCli({"list", "--json"}) != 0) state.SkipWithError("list failed");
}
BENCHMARK(BM_CliListJson)->Unit(benchmark::kMillisecond);

}  // namespace
