#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmNarrative;
}

namespace fire {

class TdmFireTraining;
class TVSSpell;

// "Training Narrative": the course's remarks, edited in place on the course row (saved or
// dropped with the course), with a spelling check.
class TfmNarrative : public QDialog {
    Q_OBJECT
public:
    explicit TfmNarrative(TdmFireTraining& dm, QWidget* parent = nullptr);
    ~TfmNarrative() override;

    // The remarks hold 4096 characters; a longer text is refused by the check, not cut.
    static constexpr int longestChecked = 4095;

    void SpellClick();

private:
    std::unique_ptr<Ui::TfmNarrative> ui;
    TdmFireTraining& dm_;
    TVSSpell* spell_;
};

} // namespace fire
