#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <functional>
#include <QObject>
#include <QStringList>

namespace fire {

// The name, postal addresses and phone numbers of one NAME row, for the address panel and
// its dialog. The rows are shared by every record that points to the name, so they are
// never changed in place: SaveAll resolves the edited whole to the NAME row that holds
// exactly these values (making one when none does), and the record is relinked to it.
class TdmAddressPhone : public QObject {
    Q_OBJECT

public:
    explicit TdmAddressPhone(QObject* parent = nullptr);
    ~TdmAddressPhone() override;

    Query tqName;
    DataSource dsName;
    Query tqAddress;
    DataSource dsAddress;
    Query tqPhone;
    DataSource dsPhone;
    Query tqAddressType;
    Query tqPhoneType;
    Query tqZipcode;
    QStringList Lines;

    const QString& DatabaseName() const { return databaseName_; }
    void OpenAll();
    void CloseAll();
    void SetDatabaseName(const QString& name);
    // Reads the name of the key and its rows; true when the name exists.
    bool LoadName(int nameId);
    // The address lines of the name's first address; true when the name exists.
    bool BuildLines(int nameId);
    // The NAME_ID of the loaded name, 0 when none is.
    int NameID() const;
    // True when an edit of the name, its addresses or phones waits to be saved.
    bool UpdatesPending() const;
    // Writes the edits in one transaction: the name that holds exactly the edited values,
    // then relink (run inside the transaction) points the record at it. On failure
    // nothing is written, the edits stay and the error is raised.
    void SaveAll(const std::function<void(int nameId)>& relink);
    void CancelAll();

private:
    void tqAddressNewRecord();
    void tqPhoneNewRecord();
    void PostAll();
    struct ResolvedName {
        int nameId = 0;
        // A name made for the edit, which the edited rows are filed under.
        bool needsRows = false;
    };
    // The NAME row holding the edited values and rows, or one made for them.
    ResolvedName ResolveName();
    QString databaseName_;
};

} // namespace fire
