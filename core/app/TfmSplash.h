#pragma once

#include <memory>
#include <QDialog>
#include <QTimer>

namespace Ui {
class TfmSplash;
}

namespace fire {

// The start logo: closes itself after a few seconds.
class TfmSplash : public QDialog {
    Q_OBJECT

public:
    explicit TfmSplash(QWidget* parent = nullptr);
    ~TfmSplash() override;

    QTimer tiSplashDelayTimer;

private:
    std::unique_ptr<Ui::TfmSplash> ui;
};

} // namespace fire
