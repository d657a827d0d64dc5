#pragma once

#include <memory>
#include <QTimer>
#include <QWidget>

namespace Ui {
class TfmTerminateApplication;
}

namespace fire {

// "Please Wait" while the database server is replaced: counts 5 down to 0 once a second
// from the moment it is shown, then closes, which ends the program.
class TfmTerminateApplication : public QWidget {
    Q_OBJECT

public:
    explicit TfmTerminateApplication(QWidget* parent = nullptr);
    ~TfmTerminateApplication() override;

    // The countdown's timer; tests shorten its interval before the window is shown.
    QTimer Timer1;
    int Counter = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1Timer();

    std::unique_ptr<Ui::TfmTerminateApplication> ui;
};

} // namespace fire
