// The main window opened and closed many times while its status text runs:
// every close ends the ticker with no frame drawn on a window that is gone
// and no thread left behind. Also built and run under ThreadSanitizer.
#include <QTest>

#include "app/ui/main_form.h"
#include "platform/ui/message_box.h"
#include "tests/app/main_form_fixture.h"
#include "ticker/ui/statustxt.h"

namespace kelmora::app {
namespace {

class MainFormTicker : public kelmora::testing::MainFormFixture {};

TEST_F(MainFormTicker, OpensAndClosesWhileTheTextRuns) {
    writeStore(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0]\r\n\"Resource\"=\"" KELMORA_READING_FIXTURE
        "\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vorn\\Vorn2.0\\Frame]\r\n\"Init\"=\"1\"\r\n"
        "\"Sound\"=\"0\"\r\n");
    long frames = 0;
    for (int round = 0; round < 30; ++round) {
        auto* form = new TMainForm(environment());
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        ASSERT_NE(ticker::StatusTicker, nullptr);
        // The text starts after the first paint; some rounds close before it.
        if (round % 2 == 0) {
            ASSERT_TRUE(QTest::qWaitFor([] { return ticker::StatusTicker->FReady(); }, 10000));
        }
        QTest::qWait(10 + round % 4 * 15);
        frames += ticker::StatusTicker->framesDrawn();
        form->close();  // the close sequence ends the ticker; the window frees itself later
        EXPECT_EQ(ticker::StatusTicker, nullptr);
        if (round % 3 == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GT(frames, 0) << "the text ran";
}

}  // namespace
}  // namespace kelmora::app
