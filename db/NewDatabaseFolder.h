#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// The folder of a new database file of this computer: checked before anything is written,
// the missing folders made private to their owner, and taken away again when no database
// could be made in them.
class NewDatabaseFolder {
public:
    // replace: an existing file may be removed and made anew.
    NewDatabaseFolder(const QString& filePath, bool replace);

    // Why the file cannot be made there; empty when it can.
    QString problem() const;
    // Makes the missing folders, the outermost first; raises when one cannot be made.
    void make();
    // Removes the folders make() made (only while they are empty).
    void undo();

private:
    QString file_;
    bool replace_;
    QString existing_;    // the nearest folder (or other entry) that exists
    QStringList missing_; // the folders to make, the outermost first
    QStringList made_;
};

} // namespace fire
