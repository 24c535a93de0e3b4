#include "platform/ui/application.h"

#include "platform/ui/error_report.h"

namespace kelmora::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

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
