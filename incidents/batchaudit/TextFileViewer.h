#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// Shows a text file to the user with the desktop's program for text files (the default
// application of text/plain, as xdg-mime names it), whatever the file holds: an empty
// report is sniffed as "empty", not as text, and the desktop's own opening would find no
// program for it. Without such a program the desktop opens the file as it sees fit.
class TextFileViewer {
public:
    // False when nothing took the file.
    static bool open(const QString& path);

    // The command line of a desktop entry's Exec value for one file: its field codes
    // replaced (%f/%F the path, %u/%U its file URL, the others dropped), the path appended
    // when the value names no file. Empty when the value holds no program.
    static QStringList commandFor(const QString& exec, const QString& path);
};

} // namespace fire
