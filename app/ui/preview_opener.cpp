/*
 * Gives the opener a result window runs for 预览. It opens the preview over that window, passing the
 * window's registry, library, name, reading, header lines, settings and script.
 */
#include "app/ui/preview_opener.h"

#include "print/ui/view_form.h"

namespace kelmora::app {

chart::TfmResult::PreviewOpener previewOpener() {
    return [](chart::TfmResult& result) {
        print::TfmView::openOver(&result, result.registry(), result.FResLib(), result.FData().Name,
                                 result.FReading(), result.FHeaderLines(), result.FSettings(),
                                 result.shownScript());
    };
}

}  // namespace kelmora::app
