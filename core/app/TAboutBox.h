#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TAboutBox;
}

namespace fire {

// The About box: product line, program version and the installation's support contacts.
// The web and mail addresses open when clicked, the remote-support button opens the
// address it holds in its hint.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};

} // namespace fire
