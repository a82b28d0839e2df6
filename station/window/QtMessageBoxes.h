#pragma once
#include <QPointer>
#include <QWidget>

#include "io/MessageBoxes.h"

namespace quellmark {

// Modal message boxes with no owner window and an OK button.
class QtMessageBoxes : public MessageBoxes {
public:
    // The main window gets the activation back when a box closes.
    explicit QtMessageBoxes(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}

    // Once the program is being ended from outside, no further box may wait
    // for an operator who is not coming: boxes are skipped from then on.
    void Silence() { silenced_ = true; }

    void Warning(std::string_view text, std::string_view caption) override;
    void Error(std::string_view text) override;
    void Information(std::string_view text, std::string_view caption) override;

private:
    void Show(int icon, std::string_view text, std::string_view caption) const;

    QPointer<QWidget> mainWindow_;
    bool silenced_ = false;
};

inline constexpr std::string_view kErrorCaption = "Error";

}  // namespace quellmark
