#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace fire {

namespace {

FileDialogs::Answerer& installedAnswerer()
{
    static FileDialogs::Answerer answerer;
    return answerer;
}

} // namespace

QString FileDialogs::saveFileName(QWidget* parent, const SaveFileRequest& request)
{
    if (installedAnswerer())
        return installedAnswerer()(request);
    return QFileDialog::getSaveFileName(parent, request.caption, request.proposedPath,
                                        qtFilter(request.filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

FileDialogs::Answerer FileDialogs::setAnswerer(Answerer answerer)
{
    Answerer previous = std::move(installedAnswerer());
    installedAnswerer() = std::move(answerer);
    return previous;
}

QString FileDialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        // Qt reads the patterns from the parentheses of the description.
        if (description.contains(QLatin1Char('(')) || i + 1 >= parts.size())
            filters << description;
        else
            filters << description + QStringLiteral(" (") + parts.at(i + 1) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace fire
