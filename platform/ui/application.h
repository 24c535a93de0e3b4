// The application object. An exception that would escape an event handler
// is shown in a message box with its text, never on the terminal, and the
// program goes on; handlers report their own errors (error_report.h), so
// this is only the last guard.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace kelmora::platform {

/// Opens the connection to an X server without shared memory for the
/// pictures of the windows, unless the user's environment already says
/// (QT_XCB_NO_MITSHM), and takes the setting back once the connection is
/// open, so that programs started from here make their own choice.
///
/// The status text repaints the same strip of the main window fifty times a
/// second. Through shared memory, Qt may draw into that strip again only
/// after the X server has read the last frame from it, so every frame
/// waits for a round trip to the server and wakes Qt's X event thread; that
/// costs more, for the program and for the server alike, than sending the
/// strip's pixels through the socket (bench/process_cpu.py measures both
/// ways). The whole window's pixels at the first paint travel the same
/// way too, a few milliseconds.
class DisplayConnectionChoice {
  protected:
    DisplayConnectionChoice();
    /// Called once the application object exists.
    void connectionOpened();

  private:
    bool chosenHere_ = false;
};

class Application : private DisplayConnectionChoice, public QApplication {
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    /// The application-wide report of an unexpected error.
    static void reportException(const std::exception_ptr& error);
};

}  // namespace kelmora::platform
