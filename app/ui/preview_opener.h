// "预览" of a result window: the preview over it, filled from what the result
// window holds. The result window cannot reach the preview's layer; the main
// window, above both, hands this opener to every result window it makes.
#pragma once

#include "chart/ui/result_form.h"

namespace kelmora::app {

chart::TfmResult::PreviewOpener previewOpener();

}  // namespace kelmora::app
