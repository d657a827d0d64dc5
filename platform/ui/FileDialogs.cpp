/*
 * Puts up the save, open and folder dialogs, each through one shared helper that stamps the
 * request with its kind and then chooses who answers. An installed answerer gets the request as
 * written, with its filter unconverted; without one, the lambda passed in opens the Qt dialog and
 * converts the filter first. The answerer is a single program-wide slot that setAnswerer swaps.
 */
#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace fire {

namespace {

FileDialogs::Answerer& installedFileAnswerer()
{
    // Made on first use and returned by reference, so setAnswerer can replace it in place.
    static FileDialogs::Answerer answerer;
    return answerer;
}

// The answerer's pick when one is installed, the dialog's otherwise.
template <typename Dialog> QString ask(FileRequest request, FileDialogKind kind, Dialog dialog)
{
    // The request is a copy, so the caller's own keeps its kind.
    request.kind = kind;
    if (installedFileAnswerer())
        return installedFileAnswerer()(request);
    return dialog(request);
}

} // namespace

QString FileDialogs::saveFileName(QWidget* parent, const FileRequest& request)
{
    return ask(request, FileDialogKind::Save, [parent](const FileRequest& r) {
        return QFileDialog::getSaveFileName(parent, r.caption, r.proposedPath, qtFilter(r.filter),
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    });
}

QString FileDialogs::openFileName(QWidget* parent, const FileRequest& request)
{
    return ask(request, FileDialogKind::Open, [parent](const FileRequest& r) {
        return QFileDialog::getOpenFileName(parent, r.caption, r.proposedPath, qtFilter(r.filter));
    });
}

QString FileDialogs::folderName(QWidget* parent, const FileRequest& request)
{
    return ask(request, FileDialogKind::Folder, [parent](const FileRequest& r) {
        return QFileDialog::getExistingDirectory(parent, r.caption, r.proposedPath);
    });
}

FileDialogs::Answerer FileDialogs::setAnswerer(Answerer answerer)
{
    // The old answerer is moved out before the slot is overwritten, so the caller can put it back
    // later.
    Answerer previous = std::move(installedFileAnswerer());
    installedFileAnswerer() = std::move(answerer);
    return previous;
}

QString FileDialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over description and pattern pairs: "Images|*.jpg;*.bmp|All (*.*)|*.*" becomes "Images
    // (*.jpg *.bmp);;All (*.*)". A last description without a pattern is kept as it stands.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        // Qt reads the patterns from the parentheses of the description.
        if (description.contains(QLatin1Char('(')) || i + 1 >= parts.size())
            filters << description;
        else
            // Patterns are written "*.jpg;*.bmp"; Qt separates them by blanks.
            filters << description + QStringLiteral(" (") +
                           QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                           QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace fire
