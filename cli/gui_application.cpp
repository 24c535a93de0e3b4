/*
 * Creates an offscreen QGuiApplication at most once and never deletes it; argc and argv are static
 * because Qt keeps referring to them while the application lives.
 */
#include "cli/gui_application.h"

#include <QGuiApplication>

namespace kelmora::cli {

void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kelmora-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;  // kept for the whole run
}

}  // namespace kelmora::cli
