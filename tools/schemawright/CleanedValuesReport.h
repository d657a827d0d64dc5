#pragma once

#include "tools/schemawright/UpdateJournal.h"

#include <QList>
#include <QString>

namespace fire {

// The values an update's clean-ups changed, told to whoever runs it: appended to a file
// beside the database file, or beside Schemawright when the database lies on a server
// (whose folders this computer may not reach), and summed up in the closing message.
class CleanedValuesReport {
public:
    static QString fileName();
    // Where the file goes for the database at this location (the alias's SERVER NAME).
    static QString filePath(const QString& databaseLocation, const QString& programFolder);

    // Appends the values under a heading naming the database and the version; returns
    // false when the file cannot be written.
    static bool append(const QString& path, const QString& databaseLocation, const QString& version,
                       const QList<CleanedValue>& values);
    // The closing message: how many, where they are listed, the first of them.
    static QString message(const QString& path, bool written, const QList<CleanedValue>& values);
    // "TABLE (KEY) COLUMN: old -> new"
    static QString line(const CleanedValue& value);
};

} // namespace fire
