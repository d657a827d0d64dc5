#pragma once

#include "tools/enginehalt/FirebirdServerStop.h"

#include <memory>
#include <QDialog>
#include <QTimer>

class QLabel;

namespace Ui {
class TfmHalt;
}

namespace fire {

// "Firebird shutdown": one button stops the server, the status bar says what came of it,
// and the program ends five seconds later. Closing the window first does nothing at all.
class TfmHalt : public QDialog {
    Q_OBJECT

public:
    explicit TfmHalt(QWidget* parent = nullptr);
    ~TfmHalt() override;

    // How the server is stopped; tests put one with their own service manager here.
    FirebirdServerStop Stopper;
    // Ends the program after the outcome is shown; off until the button is pressed.
    QTimer Timer1;

    QString StatusText() const;

private:
    void ShutdownClick();

    std::unique_ptr<Ui::TfmHalt> ui;
    QLabel* status_ = nullptr;
};

} // namespace fire
