// Program entry: `kelmora` starts the main window; `kelmora --setup` is the
// installer step that prepares the settings store.
#include <QFont>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/data_dir.h"
#include "app/setup.h"
#include "app/ui/main_form.h"
#include "platform/settings_store.h"
#include "platform/ui/application.h"
#include "platform/ui/application_look.h"
#include "platform/ui/fonts.h"
#include "platform/ui/scaling.h"

namespace {

int runInstallerStep() {
    const auto registry = kelmora::platform::defaultRegistryPath();
    const auto result = kelmora::app::runSetup(registry, kelmora::app::programDataDir());
    for (const std::string& action : result.actions) {
        std::printf("Kelmora 安装：%s\n", action.c_str());
    }
    if (!result.ok) {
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

    kelmora::platform::Application application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kelmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmora"));
    kelmora::platform::installFontSubstitutions();
    kelmora::platform::installQtChineseTranslations();
    kelmora::platform::setApplicationScale(kelmora::platform::screenScaleFactor(nullptr));

    try {
        auto* mainForm = new kelmora::app::TMainForm(kelmora::app::defaultEnvironment());
        mainForm->setAttribute(Qt::WA_DeleteOnClose);
        mainForm->show();
        return application.exec();
    } catch (...) {
        kelmora::platform::Application::reportException(std::current_exception());
        return 0;
    }
}
