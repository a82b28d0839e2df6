#pragma once
#include "station/OperatorViews.h"

class QWidget;

namespace quellmark {

// Opens the help page with the desktop's viewer (through its launcher,
// xdg-open on most desktops) and closes the main window.
class QtDesktop : public Desktop {
public:
    explicit QtDesktop(QWidget& mainWindow) : mainWindow_(mainWindow) {}
    bool OpenHelpPage(const std::string& path) override;
    void CloseMainWindow() override;

private:
    QWidget& mainWindow_;
};

}  // namespace quellmark
