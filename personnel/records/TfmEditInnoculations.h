/*
 * Declares the inoculation dialog, which adds a form and its bindings to TfmPersonnelEdit and
 * overrides none of its hooks.
 */
#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmEditInnoculations;
}

namespace fire {

// An inoculation the member received.
class TfmEditInnoculations : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmEditInnoculations(QWidget* parent = nullptr);
    ~TfmEditInnoculations() override;

private:
    std::unique_ptr<Ui::TfmEditInnoculations> ui;
};

} // namespace fire
