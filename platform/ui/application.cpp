#include "platform/ui/application.h"

#include <stdexcept>

#include "platform/ui/message_box.h"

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
    // The box runs its own event loop: a handler that fails again meanwhile
    // (a paint, a timer) must not stack box upon box.
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("未知错误");
    }
    showMessage(nullptr, text, MessageKind::Error);
    reporting = false;
}

}  // namespace kelmora::platform
