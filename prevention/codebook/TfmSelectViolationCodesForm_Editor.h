#pragma once

#include "platform/data/DataSet.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmSelectViolationCodesForm_Editor;
}

namespace fire {

class Query;
class TdmInspectionViolationCodes_Editor;
class TfmAddEditChapters;
class TfmInspectionCodeSet;
class TfmLookupDialog;

// "View/Edit Violation Codes": the chapters and violation codes of one code set, a code's
// text edited in place, and "Add Violation Code" for a new code of a chapter. Every change
// is written at once. The editor's data module is made for the window when none is set and
// freed with it.
class TfmSelectViolationCodesForm_Editor : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectViolationCodesForm_Editor(QWidget* parent = nullptr);
    ~TfmSelectViolationCodesForm_Editor() override;

    // The code set the lists show; empty until one is taken up.
    const QString& CodeSet() const { return codeSet_; }
    // The chapter new codes are filed under: the one last chosen.
    const QString& Chapter() const { return chapter_; }
    bool AddMode() const { return addMode_; }

    // The dialogs the window runs; true when closed with a choice (OK). Replaced by tests.
    std::function<bool(TfmLookupDialog&)> runLookup;
    std::function<void(TfmAddEditChapters&)> runChapters;
    std::function<void(TfmInspectionCodeSet&)> runCodeSets;

    // A code set of fewer than 2 characters is not taken up: the lists keep the set before.
    void dbebInspCodeSetChange(const QString& codeSet);
    // "Chapter Lookup" of the view panel and of the add panel; "Violation Code Lookup".
    void ChooseChapter();
    void ChooseAddChapter();
    void ChooseCode();
    void bbtAddCodeClick();
    void bbSaveClick();
    void bbAddCancelClick();
    void bbOKClick();
    void bbApplyClick();
    void bbCancelClick();
    void sbEditChapterClick();
    void sbDeleteCodeClick();
    void sbEditCodeSetsClick();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void fillCodeSets();
    void showCodeSet();
    bool pickChapter();
    void takeChapter(const QString& code, const QString& title);
    void showCode(const QString& code);
    void viewMode(const QString& chapterText);
    void dropDetailEdit();
    void enableButtons();

    std::unique_ptr<Ui::TfmSelectViolationCodesForm_Editor> ui;
    std::unique_ptr<TdmInspectionViolationCodes_Editor> made_;
    TdmInspectionViolationCodes_Editor& book_;
    DataSource dsDetail_;
    QString codeSet_;
    QString chapter_;
    bool addMode_ = false;
    bool filling_ = false;
};

} // namespace fire
