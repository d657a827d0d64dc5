#pragma once

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmZipCode;
}

namespace fire {

class TextPrompt;

// "Zip Code File Maintenance": one ZIP code at a time looked up, changed, deleted or
// added. OK saves what the mode says, then closes. The boxes are bound to the code's row
// (a new row while adding), so what is typed and not saved is known to the window.
class TfmZipCode : public QDialog {
    Q_OBJECT

public:
    explicit TfmZipCode(QWidget* parent = nullptr);
    ~TfmZipCode() override;

    QString DataBaseName = fireDatabase;

    Query tqZipCode;
    DataSource dsZipCode;
    UpdateSql usqlZipCode;
    StoredProc spInsertZipCode;

    void done(int result) override;

    // The prompt of the lookup button for the code to find.
    std::unique_ptr<TextPrompt> SearchPrompt();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sbtZipCodeLookupClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void bbOKClick();

    // The rows of the code (none for an empty code), read for a change or delete.
    void OpenZipCodeTable(const QString& zipCode);
    void SelectZipCodeTable();
    void CheckFileStatus();
    void InitializeVariables();
    void SetEditMode();
    void SetAddMode();
    void ClearModes();
    // Saves what the mode says; false when the window must stay open (shown already).
    bool CheckWindowMode();
    bool AddZipCode();
    bool UpdateZipCode();
    void DeleteZipCode();
    // Locks the code's row as read in the open transaction, then tells why the code is
    // neither renamed nor deleted while an address or a location uses it.
    bool refusedWhileUsed(const QString& zipCode);
    // The loaded code as read, empty when none is.
    QString LoadedZipCode() const;
    // What a box of the row holds now, trimmed.
    QString Typed(const char* column) const;

    std::unique_ptr<Ui::TfmZipCode> ui;
    bool addMode_ = false;
    bool editMode_ = false;
    QString searched_;
    // The code loaded, as it was read.
    RecordAsRead zipAsRead_;
};

} // namespace fire
