/*
 * Declares the work history dialog, a form with bindings on top of TfmPersonnelEdit, without hooks
 * of its own.
 */
#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmEditWorkHistory;
}

namespace fire {

// A position the member held.
class TfmEditWorkHistory : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmEditWorkHistory(QWidget* parent = nullptr);
    ~TfmEditWorkHistory() override;

private:
    std::unique_ptr<Ui::TfmEditWorkHistory> ui;
};

} // namespace fire
