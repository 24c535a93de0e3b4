// Shows the 档案 window on the people of a file, for looking at it on a
// screen of any size: show_people_form FILE [search text].
#include <QApplication>
#include <QLineEdit>
#include <variant>

#include "people/people_store.h"
#include "people/ui/people_form.h"

using namespace kelmora::people;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    auto opened = PeopleStore::open(argv[1]);
    if (auto* error = std::get_if<StoreError>(&opened)) {
        std::fprintf(stderr, "%s\n", error->message.c_str());
        return 1;
    }
    TfmPeople window(*std::get<std::unique_ptr<PeopleStore>>(opened));
    window.show();
    if (argc > 2) window.e_Search->setText(QString::fromLocal8Bit(argv[2]));
    return app.exec();
}
