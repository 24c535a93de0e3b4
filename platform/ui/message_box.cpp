#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace kelmora::platform {
namespace {

MessageHandler& handlerSlot() {
    static MessageHandler handler;
    return handler;
}

}  // namespace

void showMessage(QWidget* parent, const QString& text, MessageKind kind) {
    if (const MessageHandler& handler = handlerSlot()) {
        handler(parent, kind, text);
        return;
    }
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
    MessageHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

}  // namespace kelmora::platform
