#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmEditAccidents;
}

namespace fire {

// An accident of the member; the radio groups store "Yes" or "No".
class TfmEditAccidents : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmEditAccidents(QWidget* parent = nullptr);
    ~TfmEditAccidents() override;

private:
    std::unique_ptr<Ui::TfmEditAccidents> ui;
};

} // namespace fire
