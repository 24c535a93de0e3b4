// The pictures of the buttons and tabs, drawn by the program itself: 32 × 32
// button glyphs and 24 × 24 tab images in a quiet, traditional palette.
#pragma once

#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>

namespace kelmora::platform {

enum class Glyph {
    Settings,   ///< 设置: a gear
    Help,       ///< 帮助: a question mark in a seal
    Exit,       ///< 退出: a door with an arrow
    Calculate,  ///< 推算: the yin-yang in a ring of trigram bars
    Preview,    ///< 预览: a page under a lens
    Back,       ///< 返回: a curved arrow
    Print,      ///< 打印: a printer with a sheet
    ZoomOut,    ///< 缩小: a lens with a minus
    ZoomIn,     ///< 放大: a lens with a plus
    ExportPdf,  ///< 导出PDF: a sheet with a red band and an arrow
    Character,  ///< 性格 tab: a face
    Love,       ///< 爱情 tab: two hearts
    Career,     ///< 事业 tab: a rising stair
    Luck,       ///< 运程 tab: a star
    Map,        ///< 布局 tab: the twelve-palace grid
    People,     ///< 档案: a bound register with a red tassel
    Save,       ///< 保存: a sheet going down into an open box
};

/// The picture at its design size (32 for buttons, 24 for tabs), scaled by
/// factor for a scaled window.
QPixmap glyphPixmap(Glyph glyph, double factor = 1.0);

/// The picture as an icon drawn afresh at whatever size a button asks for,
/// fitted into that square: sharp at every window scale, never cut.
QIcon glyphIcon(Glyph glyph);

/// The dark half of a yin-yang of radius r centred on c, south at the top:
/// the light half rises on the left to its head at the top, the dark half on
/// the right to its head below. The 推算 glyph and the main window's emblem
/// draw the same figure.
QPainterPath yinYangDarkHalf(QPointF c, double r);

}  // namespace kelmora::platform
