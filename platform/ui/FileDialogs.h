#pragma once

#include <functional>
#include <QString>

class QWidget;

namespace fire {

enum class FileDialogKind { Save, Open, Folder };

// A file dialog as it is put to the user. The filter is written the old way,
// "Output Files (*.txt)|*.txt": description and pattern pairs separated by '|' (a folder
// dialog has none). The proposed path is the file proposed, or the folder to start in.
struct FileRequest {
    QString caption;
    QString proposedPath;
    QString filter;
    // Set by the dialog asked for.
    FileDialogKind kind = FileDialogKind::Save;
};
using SaveFileRequest = FileRequest;

// Every file dialog of the program goes through here. The save dialog never asks its own
// overwrite question: callers word theirs. Tests install one answerer for every kind, which
// picks the path (or cancels with empty text) in place of the user.
class FileDialogs {
public:
    using Answerer = std::function<QString(const FileRequest& request)>;

    // Each gives the chosen path; empty when the user cancelled.
    static QString saveFileName(QWidget* parent, const FileRequest& request);
    // An existing file.
    static QString openFileName(QWidget* parent, const FileRequest& request);
    // An existing folder.
    static QString folderName(QWidget* parent, const FileRequest& request);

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
