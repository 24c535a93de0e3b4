/*
 * Shows messages either through a handler installed by tests or through Qt's modal message boxes.
 * The handler and the message script live in function-local statics shared by all callers.
 */
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/script_widgets.h"

namespace kelmora::platform {
namespace {

MessageHandler& handlerSlot() {
    static MessageHandler handler;
    return handler;
}

script::Converter& scriptSlot() {
    static script::Converter shown;
    return shown;
}

}  // namespace

void setMessageScript(const script::Converter& shown) {
    scriptSlot() = shown;
}

void showMessage(QWidget* parent, const QString& designText, MessageKind kind) {
    // The text is converted before the branch, so an installed handler receives the same text the
    // box would show.
    const QString text = shownText(scriptSlot(), designText);
    if (const MessageHandler& handler = handlerSlot()) {
        handler(parent, kind, text);
        return;
    }
    // The title is the application's display name for all three kinds.
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
        case MessageKind::Information:
            QMessageBox::information(parent, title, text);
            break;
        case MessageKind::Warning:
            QMessageBox::warning(parent, title, text);
            break;
        case MessageKind::Error:
            QMessageBox::critical(parent, title, text);
            break;
    }
}

MessageHandler setMessageHandler(MessageHandler handler) {
    // The old handler is moved out and returned, so the caller can later pass it back to restore
    // it.
    MessageHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

}  // namespace kelmora::platform
