#include "platform/ui/application.h"

#include "platform/ui/error_report.h"

namespace kelmora::platform {

namespace {
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
}

DisplayConnectionChoice::DisplayConnectionChoice()
    : chosenHere_(!qEnvironmentVariableIsSet(kNoSharedMemory)) {
    if (chosenHere_) qputenv(kNoSharedMemory, "1");
}

void DisplayConnectionChoice::connectionOpened() {
    if (chosenHere_) qunsetenv(kNoSharedMemory);
    chosenHere_ = false;
}

// The choice is a base listed before QApplication, so it is made before
// the application object opens the display connection.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    connectionOpened();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
}

void Application::reportException(const std::exception_ptr& error) {
    platform::reportException(nullptr, error);
}

}  // namespace kelmora::platform
