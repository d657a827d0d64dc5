#pragma once

#include "core/codes/TCodeHandler.h"
#include "incidents/modules/ModuleRecord.h"
#include "incidents/structure/FireModuleFacts.h"

#include <map>
#include <memory>
#include <QDialog>

class QLineEdit;

namespace Ui {
class TfmStructureFire;
}

namespace fire {

class RadioGroupLink;
class TdmNewFireAdmin;

// "Structure Fire Form": the structure fire module of the current exposure on the structure
// row of the incident data module, with its detector and AES dialogs. OK checks the entries
// and saves in every case; it closes only when the checks passed. Cancel and the close box
// drop what was changed.
class TfmStructureFire : public QDialog {
    Q_OBJECT

public:
    explicit TfmStructureFire(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfmStructureFire() override;

    // Opens the window modally over owner for the incident current in the data module.
    static void Show(TdmNewFireAdmin& dm, QWidget* owner);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bind();
    void connectButtons();
    void connectFieldRules();
    void setCodeLists(bool open);
    void applyConfined();

    // Main floor size: total square feet or length by width, never both.
    void totalSquareFeetChange();
    void lengthWidthChange();
    // Puts the stored or new row into edit.
    void editRow();
    // Empties an edit and its field, dropping what was typed there.
    void empty(QLineEdit* edit, const char* column);
    void cbNoFlameSpreadClick();
    void updateDialogButtons();
    void bbDetectorsClick();
    void bbAESClick();

    // The checks of OK in order; the first failure is shown and ends them.
    bool checksPassed();
    // A check's answer for the next try: shown in the group, stored only by the next OK
    // unless the user chooses otherwise.
    void suggest(RadioGroupLink* link, const QString& value);
    void showSuggestions();
    void takeSuggestions();
    void bbOKClick();
    void bbDeleteClick();
    // Posts and writes what is pending; false (its failure shown) when the save failed.
    bool SaveStructure();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TfmStructureFire> ui;
    ModuleRecord record_;
    FireModuleFacts fire_;
    std::unique_ptr<TCodeHandler> codeHandler_;
    RadioGroupLink* detectorLink_ = nullptr;
    RadioGroupLink* aesLink_ = nullptr;
    std::map<RadioGroupLink*, QString> suggestions_;
    bool shown_ = false;
};

} // namespace fire
