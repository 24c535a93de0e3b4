// A window's own texts in a script: the captions of its labels, buttons,
// group boxes, tabs and combo-box items and its title, converted from the
// simplified texts the design gave them, and its design faces replaced by
// their traditional counterparts (scriptFace). The design's texts are kept
// on each widget, so a window can change its script again, back to 简体 too.
// Texts a window sets from data (a name, a reading) are not touched: set
// them after this, in the script they are meant to be shown in. A widget
// marked with keepAsWritten keeps its caption and face in every script (the
// names of the scripts themselves: "简体" stays 简体, in a simplified face).
//
// A window shown in a script keeps it: a later call on a window around it
// (the main window around a result window, its preview or a dialog) leaves
// it as it is.
#pragma once

#include <QString>

#include "platform/script.h"

class QWidget;

namespace kelmora::platform {

void showInScript(QWidget* root, const script::Converter& shown);

/// Marks w's caption and face as ones that no script changes.
void keepAsWritten(QWidget* w);

/// A text of the program's own in a script. Characters GBK cannot hold (in a
/// file name, a system's error) pass as they are.
QString shownText(const script::Converter& shown, const QString& text);

}  // namespace kelmora::platform
