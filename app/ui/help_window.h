// The program's help: the help file is an HTML document, shown in a help
// window opened at its contents page.
#pragma once

#include <QString>

#include "platform/script.h"

class QWidget;

namespace kelmora::app {

/// Opens (or brings forward) the help window on the file's contents page,
/// its text and title in the script of shown. A missing file is reported in
/// a message box.
void showHelpContents(QWidget* parent, const QString& helpFile,
                      const script::Converter& shown = {});

}  // namespace kelmora::app
