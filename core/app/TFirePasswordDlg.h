#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TFirePasswordDlg;
}

namespace fire {

// "Password Dialog": asks for the password of a password-protected item.
class TFirePasswordDlg : public QDialog {
    Q_OBJECT

public:
    explicit TFirePasswordDlg(QWidget* parent = nullptr);
    ~TFirePasswordDlg() override;

    QString password() const;

private:
    std::unique_ptr<Ui::TFirePasswordDlg> ui;
};

} // namespace fire
