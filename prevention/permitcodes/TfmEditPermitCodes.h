#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDialog>
#include <vector>

namespace Ui {
class TfmEditPermitCodes;
}

namespace fire {

class FieldLink;

// "Edit Permit Codes": the permit types of the code book, one at a time, with their code,
// description and fee. A type's items (the permit rows under it) go with it when it is
// deleted. OK and Apply write types and items in one transaction; Cancel drops what was not
// written.
class TfmEditPermitCodes : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditPermitCodes(const QString& databaseName, QWidget* parent = nullptr);
    ~TfmEditPermitCodes() override;

    // The permit types, and the items of the current type.
    Query tqCodeHdg;
    UpdateSql uCodeHdg;
    DataSource dsCodeHdg;
    Query tqViolationCodes;
    UpdateSql uViolationCodes;

    void InsertHeading();
    void DeleteHeading();
    void bbOKClick();
    void bbApplyClick();
    // "...": shows the heading chooser and moves to the type chosen there.
    void sbSelectCodesClick();
    // Writes what is pending, items then types, in one transaction. False after the
    // failure was shown; everything then stays pending. A type deleted goes only as it was
    // when its deletion was asked about: changed, deleted or added to by another
    // workstation since, this raises "The record was changed or deleted by another user."
    // and nothing is written.
    bool Save();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void closeData();
    // Opens the types again on the code of the type shown.
    void reopenTypes();
    // The items query follows the current type, except while it holds deletions not yet
    // written: those belong to the type they were read for.
    void followCurrentType();
    // A stored type's code is fixed: its items and the permits that name it hold that code.
    void lockStoredCode();
    void tqCodeHdgNewRecord();
    void tqCodeHdgBeforePost();

    std::unique_ptr<Ui::TfmEditPermitCodes> ui;
    FieldLink* codeLink_ = nullptr;
    // The types deleted and not yet written, each as it was read before its question.
    std::vector<RecordAsRead> typesDeleted_;
    bool shown_ = false;
};

} // namespace fire
