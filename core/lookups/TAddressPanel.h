#pragma once

#include "platform/data/Database.h"

#include <functional>
#include <memory>
#include <QFrame>
#include <QMetaObject>
#include <QPointer>

class QPlainTextEdit;

namespace fire {

class DataSource;
class TdmAddressPhone;

// Shows the address of the name behind a bound data source (its NAME_ID) in up to three
// lines; a double click opens "Address and Phone Number". Each panel has its own address
// module.
class TAddressPanel : public QFrame {
    Q_OBJECT

public:
    enum class ScrollBars { None, Horizontal, Vertical, Both };

    explicit TAddressPanel(QWidget* parent = nullptr);
    ~TAddressPanel() override;

    void SetScrollBarKind(ScrollBars kind);
    // Binds the panel to the data source (none: unbound) and shows the lines of its name.
    void SetDataSource(DataSource* source);
    DataSource* GetDataSource() const { return source_; }
    // The dialog on the current name; the record is relinked when an edit makes it
    // another name.
    void EditAddressPhone();
    // Who follows an edit that makes the name another row, inside the edit's transaction:
    // the record that owns the name, where the bound rows are the name itself. Unset, the
    // bound row's NAME_ID is relinked.
    void SetRelink(std::function<void(int nameId)> relink) { relink_ = std::move(relink); }
    // Unbinds the data source and frees the module.
    void Detach();

    QPlainTextEdit* Memo() const { return memo_; }
    int NameID() const { return nameId_; }
    TdmAddressPhone* Module() const { return dm_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DataChange();
    void ReadNameId();
    void ShowLines();
    void Unbind();
    void Relink(int nameId);

    QPlainTextEdit* memo_;
    std::unique_ptr<TdmAddressPhone> dm_;
    QPointer<DataSource> source_;
    QList<QMetaObject::Connection> connections_;
    std::function<void(int nameId)> relink_;
    QString databaseName_ = fireDatabase;
    int nameId_ = 0;
    bool relinking_ = false;
};

} // namespace fire
