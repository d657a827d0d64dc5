#pragma once

#include "core/userdefined/DatabaseLocation.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmLabelEditor;
}

namespace fire {

// "Edit User Defined Fields": picks a type code, or adds one, and opens its labels.
class TfmLabelEditor : public QDialog {
    Q_OBJECT

public:
    explicit TfmLabelEditor(QWidget* parent = nullptr);
    ~TfmLabelEditor() override;

    Query tqTypes;
    UpdateSql usqlTypes;
    DataSource dsTypes;

    // Reopens the type list on the database.
    void SetDatabaseName(const QString& name);
    DatabaseLocation Location;
    QString User;
    QString Password;

    // The type the list shows; empty when none.
    QString ShownType() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Why the new-type box's text cannot be a type; empty when it can or the box is empty.
    QString NewTypeRefusal() const;
    // Adds the typed type when it is new; false, the box kept and its refusal told, when
    // the type is refused.
    bool CommitNewType();
    void AddTypeClick();
    void TypeChosen();
    void EditFieldsClick();
    void FillTypes(const QString& shown);

    std::unique_ptr<Ui::TfmLabelEditor> ui;
    QString databaseName_;
};

} // namespace fire
