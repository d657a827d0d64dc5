#pragma once

#include "incidents/audit/AuditError.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmDisplayError;
}

namespace fire {

// "Display Full Error Message Dialog": the whole text of one audit error, then the rule
// that found it and the fields it concerns. Modal, without border icons; OK closes it.
class TfmDisplayError : public QDialog {
    Q_OBJECT

public:
    explicit TfmDisplayError(const AuditError& error, QWidget* parent = nullptr);
    ~TfmDisplayError() override;

    // What the memo shows for an error.
    static QString FullText(const AuditError& error);

private:
    std::unique_ptr<Ui::TfmDisplayError> ui;
};

} // namespace fire
