// The Qt application that the drawing subcommands need for fonts and
// painting, on the offscreen platform so no display is needed.
#pragma once

namespace kelmora::cli {

/// Makes a QGuiApplication on the offscreen platform, once, and keeps it for
/// the rest of the run; does nothing when an application exists (as in tests).
void ensureGuiApplication();

}  // namespace kelmora::cli
