#pragma once

#include "platform/spell/TVSSpell.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmInspectNarrative;
}

namespace fire {

// "Inspection Remarks": the REMARKS of the current inspection of dmOccupancy, with a spell
// check. The text stays in the inspection row for the inspection window's caller to save.
class TfmInspectNarrative : public QDialog {
    Q_OBJECT

public:
    explicit TfmInspectNarrative(QWidget* parent = nullptr);
    ~TfmInspectNarrative() override;

    // The checked text of a text; the spell checker's window unless a test replaces it.
    std::function<QString(const QString&)> spellCheck;
    void sbSpellCheckClick();

private:
    std::unique_ptr<Ui::TfmInspectNarrative> ui;
    TVSSpell spell_;
};

} // namespace fire
