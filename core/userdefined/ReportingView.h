#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fire {

class Database;

// The view report designers read for one type: the record's id and one column per labelled
// field, named after its label. Names come from the identifier rule (upper case, "_" for
// every character other than 0-9, A-Z and "_"; a label's name without "_" gets "_1"), so no
// typed character reaches the statement; the type is selected by its integer key.
class ReportingView {
public:
    struct Label {
        QString text;   // as typed
        QString column; // its label column, CHAR_1 .. DATE_4
    };

    ReportingView(const QString& typeCode, int labelId, QList<Label> labels);

    static QString Identifier(const QString& text);
    static QString ColumnName(const QString& label);

    const QList<Label>& Labels() const { return labels_; }
    QString ViewName() const;
    QString IdColumn() const;
    // Why the database cannot take the names a type code gives its view and its id column
    // (one too long, one that does not start with a letter); empty when it can.
    static QString TypeCodeFault(const QString& typeCode);
    // Each name the database cannot take, described for the user; empty when all can.
    QStringList Refusals() const;
    // The statement that replaces the view.
    QString Statement() const;
    // Replaces the view in the database's transaction (or one of its own).
    void Rebuild(Database& db) const;

private:
    QString typeCode_;
    int labelId_;
    QList<Label> labels_;
};

} // namespace fire
