// The main of the window benchmarks: a QApplication on the offscreen
// platform (unless QT_QPA_PLATFORM names another), the program's fonts, and
// message boxes answered silently, so a benchmark never waits on a box.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelmora::platform::installFontSubstitutions();
    kelmora::platform::setMessageHandler(
        [](QWidget*, kelmora::platform::MessageKind, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
