// Program entry: `kelmora` runs the installer step silently and starts the
// main window; `kelmora --setup` runs the installer step alone and says what
// it did, for scripts.
#include <QFont>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/data_dir.h"
#include "app/setup.h"
#include "app/ui/main_form.h"
#include "app/ui/program.h"
#include "platform/settings_store.h"
#include "platform/ui/application.h"
#include "platform/ui/application_look.h"
#include "platform/ui/fonts.h"
#include "platform/ui/image_readers.h"
#include "platform/ui/scaling.h"

namespace {

kelmora::app::SetupResult setUp() {
    try {
        return kelmora::app::runSetup(kelmora::platform::defaultRegistryPath(),
                                      kelmora::app::programDataDir(),
                                      kelmora::app::userPlaylistPath());
    } catch (const std::exception& error) {
        kelmora::app::SetupResult result;
        result.failure = kelmora::app::SetupFailure::Other;
        result.error = error.what();
        return result;
    }
}

int runInstallerStep() {
    const auto registry = kelmora::platform::defaultRegistryPath();
    const auto result = setUp();
    // Run by hand or by a script, with no window to wait for: the files that
    // killed writers left go now.
    kelmora::app::removeStaleTemporaries(registry, kelmora::app::userPlaylistPath());
    for (const std::string& action : result.actions) {
        std::printf("Kelmora 安装：%s\n", action.c_str());
    }
    if (!result.ok()) {
        std::fprintf(stderr, "Kelmora 安装失败：%s\n", result.error.c_str());
        return 1;
    }
    if (result.actions.empty()) {
        std::printf("Kelmora 安装：设置已完整，无需改动（%s）\n", registry.string().c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--setup") == 0) return runInstallerStep();
    // Ahead of the display connection, which mostly waits for the X server.
    const std::jthread fontConfiguration = kelmora::platform::readFontConfigurationAhead();
    // Started from the desktop menu, the program prepares itself: the step
    // only adds what is missing. A setting it finds of the wrong type ends
    // the start; whatever else it cannot do (a damaged settings file, a
    // missing playlist) the main window reports itself.
    const kelmora::app::SetupResult setup = setUp();

    kelmora::platform::Application application(argc, argv);
    kelmora::platform::prepareImageReaders();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kelmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmora"));
    kelmora::platform::installFontSubstitutions();
    kelmora::platform::installQtChineseTranslations();
    kelmora::platform::setApplicationScale(kelmora::platform::screenScaleFactor(nullptr));

    return kelmora::app::runProgram(kelmora::app::defaultEnvironment(), setup,
                                    [&application] { return application.exec(); });
}
