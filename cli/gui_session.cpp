/*
 * Creates a QGuiApplication owned by the session unless one already exists, then installs the font
 * substitutions. argc and argv sit at namespace scope because Qt keeps referring to them while the
 * application lives.
 */
#include "cli/gui_session.h"

#include <QByteArray>

#include "platform/font_substitutions.h"

namespace kelmora::cli {
namespace {

int argc = 1;
char arg0[] = "kelmora-cli";
char* argv[] = {arg0, nullptr};

}  // namespace

GuiSession::GuiSession() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    platform::installFontSubstitutions();
}

GuiSession::~GuiSession() = default;

}  // namespace kelmora::cli
