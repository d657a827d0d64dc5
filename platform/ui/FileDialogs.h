#pragma once

#include <functional>
#include <QString>

class QWidget;

namespace fire {

// A save dialog as it is put to the user. The filter is written the old way,
// "Output Files (*.txt)|*.txt": description and pattern pairs separated by '|'.
struct SaveFileRequest {
    QString caption;
    QString proposedPath;
    QString filter;
};

// Every file dialog of the program goes through here. The dialog never asks its own
// overwrite question: callers word theirs. Tests install an answerer that picks the file
// (or cancels with empty text) in place of the user.
class FileDialogs {
public:
    using Answerer = std::function<QString(const SaveFileRequest& request)>;

    // The chosen path; empty when the user cancelled.
    static QString saveFileName(QWidget* parent, const SaveFileRequest& request);

    // Installs an answerer (empty: real dialogs again) and returns the one it replaces.
    static Answerer setAnswerer(Answerer answerer);

    // "Output Files (*.txt)|*.txt" as Qt writes it: "Output Files (*.txt)".
    static QString qtFilter(const QString& filter);
};

// Installs an answerer for the lifetime of the guard, then puts back the previous one.
class ScopedFileAnswerer {
public:
    explicit ScopedFileAnswerer(FileDialogs::Answerer answerer)
        : previous_(FileDialogs::setAnswerer(std::move(answerer)))
    {
    }
    ~ScopedFileAnswerer() { FileDialogs::setAnswerer(std::move(previous_)); }
    ScopedFileAnswerer(const ScopedFileAnswerer&) = delete;
    ScopedFileAnswerer& operator=(const ScopedFileAnswerer&) = delete;

private:
    FileDialogs::Answerer previous_;
};

} // namespace fire
