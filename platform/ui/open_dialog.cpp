/*
 * Asks for files to open, either through a handler installed by tests or through a modal
 * QFileDialog. The handler is kept in a function-local static.
 */
#include "platform/ui/open_dialog.h"

#include <QFileDialog>

namespace kelmora::platform {
namespace {

OpenDialogHandler& handlerSlot() {
    static OpenDialogHandler handler;
    return handler;
}

}  // namespace

QStringList askOpenFiles(QWidget* parent, const OpenDialogRequest& request) {
    if (const OpenDialogHandler& handler = handlerSlot()) {
        QStringList chosen = handler(parent, request);
        // A handler returning several paths for a single-file request is cut to its first path, so
        // both ways keep the one-file rule.
        if (!request.multiple && chosen.size() > 1) chosen = chosen.mid(0, 1);
        return chosen;
    }
    QFileDialog dialog(parent, QString(), request.directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setSizeGripEnabled(true);
    // Cancel or close gives an empty list.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

OpenDialogHandler setOpenDialogHandler(OpenDialogHandler handler) {
    OpenDialogHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

}  // namespace kelmora::platform
