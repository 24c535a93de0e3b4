// The program's start once the installer step has run: the main window and
// the message loop, or, when start-up cannot go on, one message that says
// what is wrong and how to mend it, and a failure status.
#pragma once

#include <functional>

#include "app/setup.h"
#include "app/ui/main_form.h"

namespace kelmora::app {

/// Exit status of a start that failed.
inline constexpr int kStartFailed = 1;

/// A setting of a type the program cannot read (found by the installer step
/// or by the window's own start-up) or any other error while the window is
/// made or runs ends the program with kStartFailed after one message, with
/// no thread left behind and the store untouched. The installer step's other
/// failures are the window's to report (a damaged store, a missing playlist,
/// a store that cannot be written), each once. runLoop runs the message loop
/// and gives its status.
int runProgram(MainFormEnvironment environment, const SetupResult& setup,
               const std::function<int()>& runLoop);

}  // namespace kelmora::app
