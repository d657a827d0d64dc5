#pragma once

#include <QApplication>

namespace fire {

// The application object of every program of the suite. An exception escaping an event
// handler ends the user's action with the error box instead of ending the program.
class FireApplication : public QApplication {
    Q_OBJECT
public:
    FireApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace fire
