#pragma once

#include "tools/schemawright/UpdateJournal.h"

#include <QList>
#include <QString>

namespace fire {

// The values an update's clean-ups changed, told to whoever runs it: appended to a file
// beside the database file, or beside Schemawright when the database lies on a server
// (whose folders this computer may not reach), and summed up in the closing message. The
// values are the department's (heights, weights, ages): the file is its owner's alone, as
// the database file is. The clean-ups that ran without their values listed are named too.
class CleanedValuesReport {
public:
    static QString fileName();
    // Where the file goes for the database at this location (the alias's SERVER NAME).
    static QString filePath(const QString& databaseLocation, const QString& programFolder);

    // Appends the values under a heading naming the database and the version, the file
    // made or kept readable by its owner only; returns false when the file cannot be
    // written or kept private.
    static bool append(const QString& path, const QString& databaseLocation, const QString& version,
                       const QList<CleanedValue>& values, const QList<UnlistedCleanup>& unlisted);
    // The closing message: how many, where they are listed, the first of them.
    static QString message(const QString& path, bool written, const QList<CleanedValue>& values,
                           const QList<UnlistedCleanup>& unlisted);
    // "TABLE (KEY) COLUMN: old -> new"
    static QString line(const CleanedValue& value);
    // "script, line N: ..." of a clean-up that ran unlisted.
    static QString unlistedLine(const UnlistedCleanup& cleanup);
};

} // namespace fire
