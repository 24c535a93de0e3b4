// The report of an unexpected error (a value the settings store cannot
// read, a picture that fails to decode, a printer that fails): a message box
// with the error's own text. Handlers catch and report their errors where
// they happen, so nothing is ever thrown through Qt; the application's
// notify() reports whatever would still escape, as a last guard.
#pragma once

#include <exception>
#include <utility>

class QWidget;

namespace kelmora::platform {

/// Shows error's text (or "未知错误") in an error box over parent. While one
/// report is open, a second one is dropped: the box runs its own event loop,
/// and a handler failing again meanwhile must not stack box upon box.
void reportException(QWidget* parent, const std::exception_ptr& error);

/// Runs a handler's body and reports what it throws over parent.
template <typename Body>
void reportingErrors(QWidget* parent, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        reportException(parent, std::current_exception());
    }
}

}  // namespace kelmora::platform
