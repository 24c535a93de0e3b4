// The application object and the application-wide error
// report — an exception that escapes an event handler is shown in a message
// box with its text, never on the terminal, and the program goes on.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace kelmora::platform {

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    /// The application-wide report of an unexpected error.
    static void reportException(const std::exception_ptr& error);
};

}  // namespace kelmora::platform
