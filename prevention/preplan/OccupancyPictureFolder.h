#pragma once

#include <functional>
#include <QString>
#include <QUrl>

namespace fire {

// The folder an occupancy's pictures are kept in. Only a folder of this computer is ever
// opened: a stored text naming a file, a program, a web address, a missing folder or a
// path of another system shows a message naming it and starts nothing.
class OccupancyPictureFolder {
public:
    // Opens a folder in the desktop's file manager; replaced by tests.
    using Opener = std::function<bool(const QUrl& folder)>;
    static Opener setOpener(Opener opener);

    // A chosen path as it is stored: trimmed, without one trailing separator.
    static QString Cleaned(const QString& path);
    // True when the folder was handed to the opener.
    static bool Open(const QString& path);
};

} // namespace fire
