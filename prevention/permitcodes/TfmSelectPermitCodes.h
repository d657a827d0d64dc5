#pragma once

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmSelectPermitCodes;
}

namespace fire {

// "Select Code Heading Dialog": one line per permit type, "CODE=DESCRIPTION", to choose
// the type the permit code editor shows.
class TfmSelectPermitCodes : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectPermitCodes(const QString& databaseName, QWidget* parent = nullptr);
    ~TfmSelectPermitCodes() override;

    // The code of the line selected; empty when none is.
    QString SelectedCode() const;

    // OK and double-click: with nothing selected and more than one line, the first line
    // is taken.
    void bbOKClick();

private:
    void FormShow();

    std::unique_ptr<Ui::TfmSelectPermitCodes> ui;
    QString databaseName_;
};

} // namespace fire
