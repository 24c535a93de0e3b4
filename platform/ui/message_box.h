// Message boxes the program shows, behind a seam so tests can capture them
// instead of blocking on a modal dialog.
#pragma once

#include <QString>
#include <functional>

#include "platform/script.h"

class QWidget;

namespace kelmora::platform {

enum class MessageKind { Information, Warning, Error };

using MessageHandler = std::function<void(QWidget* parent, MessageKind kind, const QString& text)>;

/// Shows text in a modal box titled with the application's name (or hands it
/// to the installed handler), in the messages' script.
void showMessage(QWidget* parent, const QString& text, MessageKind kind = MessageKind::Information);

/// The script of every message from now on: the one the main window shows
/// (a window opened before in another script says its messages in this one
/// too). 简体 until set.
void setMessageScript(const script::Converter& shown);

/// Replaces the message box for tests; an empty handler restores it. Returns
/// the previous handler.
MessageHandler setMessageHandler(MessageHandler handler);

}  // namespace kelmora::platform
