// The Qt edge of the GBK module: GBK byte strings to and from QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kelmora::gbk {

/// GBK → QString, for a text that reaches a widget or a painter.
QString toQString(std::string_view gbk);

/// QString → GBK, '?' for characters GBK cannot hold (an emoji in the name).
std::string fromQString(const QString& text);

}  // namespace kelmora::gbk
