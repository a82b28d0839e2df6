#pragma once
#include <QApplication>
#include <string>

namespace quellmark {

// The installed desktop entry's and icon's name (packaging/).
inline constexpr const char* kDesktopFileName = "org.quellmark.Quellmark";

// The application object. An error that escapes an event handler is caught
// here instead of unwinding through the event loop: the loop ends and the
// message is kept for the program to show.
class StationApplication : public QApplication {
    Q_OBJECT
public:
    StationApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    bool Failed() const { return failed_; }
    const std::string& FailureMessage() const { return failureMessage_; }

private:
    bool failed_ = false;
    std::string failureMessage_;
};

}  // namespace quellmark
