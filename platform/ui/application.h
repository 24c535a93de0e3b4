// The application object. An exception that would escape an event handler
// is shown in a message box with its text, never on the terminal, and the
// program goes on; handlers report their own errors (error_report.h), so
// this is only the last guard.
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
