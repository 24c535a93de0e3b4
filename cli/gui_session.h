// The Qt GUI application that drawing subcommands need for fonts and
// painting, on the offscreen platform so no display is needed.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace kelmora::cli {

/// Makes a QGuiApplication for its lifetime unless one exists already (as in
/// tests). The platform is "offscreen" unless QT_QPA_PLATFORM says otherwise.
class GuiSession {
  public:
    GuiSession();
    ~GuiSession();

    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

  private:
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace kelmora::cli
