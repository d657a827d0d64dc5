#pragma once

#include <memory>
#include <QDialog>
#include <QTimer>

namespace Ui {
class TfmUpdatingBanner;
}

namespace fire {

// "Messages": a white panel with bold red text that closes itself when its timer fires.
class TfmUpdatingBanner : public QDialog {
    Q_OBJECT

public:
    explicit TfmUpdatingBanner(QWidget* parent = nullptr);
    ~TfmUpdatingBanner() override;

    void SetText(const QString& text);
    QString Text() const;

    // Closes the banner; 5000 ms unless set. A banner held up for a piece of work is shown
    // without starting it.
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmUpdatingBanner> ui;
};

} // namespace fire
