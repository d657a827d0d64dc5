#pragma once

#include <QString>

class QWidget;

namespace fire {

// "Select Directory": a folder chosen from the tree of folders, opened at the given one.
class TfmDirectoryListing {
public:
    static constexpr const char* caption = "Select Directory";

    // True with the chosen folder in folder; false, folder unchanged, when cancelled.
    static bool Execute(QWidget* owner, QString& folder);
};

} // namespace fire
