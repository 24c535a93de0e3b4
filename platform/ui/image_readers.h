// Qt's image readers made ready on a worker thread while the main window is
// built, so that its first paint does not wait for them.
#pragma once

namespace kelmora::platform {

/// The style draws some of its arrows and marks from pictures whose format
/// Qt finds by asking every image-format plugin first (SVG, JPEG, GIF, ICO);
/// loading those plugins and their libraries takes a few milliseconds. Done
/// here on Qt's thread pool at start, the first paint finds them loaded. The
/// application object waits for the pool when it ends.
void prepareImageReaders();

}  // namespace kelmora::platform
