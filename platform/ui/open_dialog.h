// Open dialogs for files, behind a seam: tests install a handler that returns
// the chosen paths, so no real dialog ever opens in a test run.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kelmora::platform {

/// What an open dialog offers: only existing files can be chosen.
struct OpenDialogRequest {
    QString directory;    ///< the folder it starts in
    QStringList filters;  ///< name filters, e.g. "Bitmaps (*.bmp)"
    QString defaultSuffix;
    bool multiple = false;  ///< several files at once
};

using OpenDialogHandler =
    std::function<QStringList(QWidget* parent, const OpenDialogRequest& request)>;

/// The chosen files in the order the dialog gives them; empty when the user
/// cancels. At most one file unless request.multiple.
QStringList askOpenFiles(QWidget* parent, const OpenDialogRequest& request);

/// Replaces the dialog for tests; an empty handler restores it. Returns the
/// previous handler.
OpenDialogHandler setOpenDialogHandler(OpenDialogHandler handler);

}  // namespace kelmora::platform
