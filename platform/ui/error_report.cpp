/*
 * Turns any exception into an error box, and a static flag drops reports that arrive while a box
 * is still open.
 */
#include "platform/ui/error_report.h"

#include <QString>

#include "platform/ui/message_box.h"

namespace kelmora::platform {

void reportException(QWidget* parent, const std::exception_ptr& error) {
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
    showMessage(parent, text, MessageKind::Error);
    reporting = false;
}

}  // namespace kelmora::platform
