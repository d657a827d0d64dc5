#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TPersonnelDisciplinary;
}

namespace fire {

class TVSSpell;
// A disciplinary action; notes that are not blank are spell-checked before the row is written.
class TPersonnelDisciplinary : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TPersonnelDisciplinary(QWidget* parent = nullptr);
    ~TPersonnelDisciplinary() override;

protected:
    void beforeSave() override;

private:
    TVSSpell* spell_ = nullptr;

    std::unique_ptr<Ui::TPersonnelDisciplinary> ui;
};

} // namespace fire
