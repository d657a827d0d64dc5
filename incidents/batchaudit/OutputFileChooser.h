#pragma once

#include <QString>

class QWidget;

namespace fire {

// Where a batch audit file goes: a save dialog proposes the name in a folder of the user's
// data folder (made when missing), and a file that exists is overwritten only when the user
// says so.
class OutputFileChooser {
public:
    // The chosen file; empty when the dialog was cancelled or the overwrite declined.
    static QString choose(QWidget* parent, const QString& folderName, const QString& proposedName);
};

} // namespace fire
