#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace fire {

// The statement of the E911 search: the criterion lists as the dialog's Add buttons fill
// them, the view searched and the order. The groups stand in a fixed order joined by AND,
// the entries of a group joined by OR, and every entry is a parameter.
class E911SearchStatement {
public:
    static const QString RecordView;
    static const QString DetailView;
    static const QString InitialOrder;

    QStringList Streets;    // patterns: "MAIN%"
    QStringList DateRange;  // "mm/dd/yyyy 00:00:00", "mm/dd/yyyy 23:59:59"
    QStringList Businesses; // patterns: "ACME%"; the condition puts "%" in front
    QStringList PrimaryUnits;
    QStringList ReportNumbers;
    QStringList Units;

    QString View = RecordView;
    QString Order = InitialOrder;

    void ClearCriteria();
    // "SELECT * from " + the view, with no condition and no order.
    QString BareSelect() const;
    // The select with the conditions of the lists and the order; with business names (else
    // report numbers) it starts from the names (the records) that match and takes the view's
    // rows of each: the same rows.
    QString Sql() const;
    // The value of each parameter of Sql(); the date bounds as timestamps where they read as
    // dates, else as the text (which the database then refuses).
    QVariantMap Params() const;
};

} // namespace fire
