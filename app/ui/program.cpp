#include "app/ui/program.h"

#include <QString>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/settings_store.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kelmora::app {
namespace {

// On the terminal too, for a start from a shell or a script.
int reportStartFailure(const std::string& problem) {
    const std::string text = "Kelmora 无法启动。\n\n" + problem;
    std::fprintf(stderr, "%s\n", text.c_str());
    platform::showMessage(nullptr, QString::fromStdString(text), platform::MessageKind::Error);
    return kStartFailed;
}

}  // namespace

int runProgram(MainFormEnvironment environment, const SetupResult& setup,
               const std::function<int()>& runLoop) {
    if (setup.failure == SetupFailure::WrongType) return reportStartFailure(setup.error);
    try {
        auto* mainForm = new TMainForm(std::move(environment));
        mainForm->setAttribute(Qt::WA_DeleteOnClose);
        mainForm->show();
        return runLoop();
    } catch (const platform::SettingsError& error) {
        return reportStartFailure(error.what());
    } catch (...) {
        // The design returns 0 here; a start that failed is reported as one.
        platform::Application::reportException(std::current_exception());
        return kStartFailed;
    }
}

}  // namespace kelmora::app
