// A writer for the kill test: keeps people in a 档案 file and says so on
// standard output only once each change is reported done.
//   people_writer FILE keep N    keeps N people one at a time, printing each id
//   people_writer FILE import N  prints "begin", keeps N people in one go,
//                                prints "done"
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "people/people_store.h"

using namespace kelmora::people;

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    QCoreApplication app(argc, argv);
    auto opened = PeopleStore::open(argv[1]);
    if (std::holds_alternative<StoreError>(opened)) return 1;
    PeopleStore& store = *std::get<std::unique_ptr<PeopleStore>>(opened);
    const std::string mode = argv[2];
    const int count = std::atoi(argv[3]);
    const auto birthOf = [](int i) {
        return KeptBirth{"人" + std::to_string(i), i % 2 == 0, false,      false,
                         1900 + i % 130,           1 + i % 12, 1 + i % 28, i % 24};
    };
    if (mode == "keep") {
        for (int i = 0; i < count; ++i) {
            auto kept = store.keep(birthOf(i), std::string(200, 'n'));
            if (std::holds_alternative<StoreError>(kept)) return 1;
            std::printf("%lld\n", static_cast<long long>(std::get<Kept>(kept).id));
            std::fflush(stdout);
        }
        return 0;
    }
    std::vector<Person> people(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        people[static_cast<std::size_t>(i)].birth = birthOf(1'000'000 + i);
    std::printf("begin\n");
    std::fflush(stdout);
    if (std::holds_alternative<StoreError>(store.keepAll(people))) return 1;
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
