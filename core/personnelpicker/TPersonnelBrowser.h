#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>

namespace fire {

// Lets the user pick personnel from the register or from a day's duty roster in
// "Select Personnel Members" and hands back their PERSONNEL.ID keys.
class TPersonnelBrowser : public QObject {
    Q_OBJECT

public:
    explicit TPersonnelBrowser(QObject* parent = nullptr);

    QString DataBaseName;
    // Presets of the search; Company and ViewAll hold the last search's values after OK.
    QString FDID;
    QString Shift;
    QString Company;
    QDate SelectedDate;
    bool ViewAll = false;

    // The PERSONNEL.ID of every selected row, in decimal.
    QStringList Selected;

    // Names and personnel number of the first selected row.
    const QString& FirstName() const { return firstName_; }
    const QString& LastName() const { return lastName_; }
    const QString& MI() const { return mi_; }
    const QString& PersonnelNo() const { return personnelNo_; }

    // True when the window closed with OK, which takes at least one person: Select with
    // nobody marked answers as Cancel. Raises "Missing DatabaseName" without a database.
    bool Execute();

private:
    QString firstName_;
    QString lastName_;
    QString mi_;
    QString personnelNo_;
};

} // namespace fire
