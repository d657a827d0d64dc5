#pragma once

#include "platform/data/DataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmAddEditChapters;
}

namespace fire {

class TdmInspectionViolationCodes_Editor;

// "Add/Edit Chapters": the chapters of one code set; a chapter's title is edited in place
// and new chapters are added, each written at once. A chapter's code is fixed once stored
// and a chapter is deleted only while no violation code is filed under it, so that no code
// is left where no lookup reaches it.
class TfmAddEditChapters : public QDialog {
    Q_OBJECT

public:
    TfmAddEditChapters(TdmInspectionViolationCodes_Editor& book, const QString& codeSet,
                       QWidget* parent = nullptr);
    ~TfmAddEditChapters() override;

    // The code of the chapter added, empty when none was.
    const QString& AddedChapter() const { return added_; }

    void sbAddChapterClick();
    // OK of the add panel and of the view panel.
    void bbOkClick();
    void bbOkViewClick();
    void sbDeleteChapterClick();

    void reject() override;

private:
    void FormShow();
    void showPanel(bool adding);
    // Tells the user the chapter still holds codes, when it does (counted now); true then.
    bool refusedWhileHolding(const QString& chapter);

    std::unique_ptr<Ui::TfmAddEditChapters> ui;
    TdmInspectionViolationCodes_Editor& book_;
    QString codeSet_;
    DataSource dsChapter_;
    QString added_;
};

} // namespace fire
