#pragma once

#include <array>
#include <QHash>
#include <QString>
#include <QStringList>

namespace fire {

// The columns of the rows one statement gives: their names by position, resolved once for
// every row it reads. The rules name columns by literals, so each name is found through the
// text it points at before it is looked up by its letters.
class AuditTable {
public:
    AuditTable(QString name, const QStringList& columns);

    const QString& name() const { return name_; }
    int columnCount() const { return count_; }
    const QStringList& columns() const { return names_; }
    // The position of the column; -1 when the rows have none.
    int indexOf(const QString& column) const;

private:
    QString name_;
    QStringList names_;
    QHash<QString, int> columns_;
    int count_ = 0;
    // Names asked before, by where their text lies; each keeps its text, so that no other
    // text can come to lie there while it is remembered.
    struct Asked {
        QString name;
        int index = -1;
    };
    mutable std::array<Asked, 256> asked_;
};

} // namespace fire
