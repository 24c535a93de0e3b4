/*
 * Shows the help file in one shared help window. A static QPointer holds the dialog, and because
 * the dialog deletes itself on close, the pointer turns null and the next call builds a new one.
 * An open window is reused and brought to the front. Each call rereads the file and converts its
 * text to the requested script.
 */
#include "app/ui/help_window.h"

#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scaling.h"
#include "platform/ui/script_widgets.h"

namespace kelmora::app {

void showHelpContents(QWidget* parent, const QString& helpFile, const script::Converter& shown) {
    static QPointer<QDialog> window;
    QFile file(helpFile);
    // A file that cannot be opened is reported, and any window already open is left as it was.
    if (!file.open(QIODevice::ReadOnly)) {
        platform::showMessage(parent, QStringLiteral("找不到帮助文件：%1").arg(helpFile),
                              platform::MessageKind::Warning);
        return;
    }
    // Markup is ASCII, which no script changes.
    const QString html = platform::shownText(shown, QString::fromUtf8(file.readAll()));
    if (window.isNull()) {
        window = new QDialog(parent);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Kelmora 帮助"));
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("HelpBrowser"));
        browser->setOpenExternalLinks(false);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        browser->setFont(platform::designFont(QStringLiteral("宋体"), 14));
        window->resize(480, 400);
        // Scaled like every window, so the text is readable on a large screen.
        platform::scaleBy(window, platform::screenScaleFactor(parent));
    }
    // Found by object name, because a reused window keeps the browser that was made on its first
    // call.
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    platform::showInScript(window, shown);
    browser->setHtml(html);
    browser->scrollToAnchor(QStringLiteral("contents"));
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kelmora::app
