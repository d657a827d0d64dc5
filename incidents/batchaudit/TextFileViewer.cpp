/*
 * Asks xdg-mime for the default text program, finds its desktop entry, turns the Exec value into a
 * command line and starts it detached. A step that finds nothing yields an empty value, which ends
 * the attempt and makes open() fall back to QDesktopServices.
 */
#include "incidents/batchaudit/TextFileViewer.h"

#include "platform/os/LogCategories.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace fire {

namespace {

// Long enough for xdg-mime on a slow start, short enough not to hold the window.
constexpr int queryTimeoutMs = 5000;

// The desktop entry of the default program for text files ("org.gnome.TextEditor.desktop").
QString textProgramEntry()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    if (!query.waitForFinished(queryTimeoutMs)) {
        // The killed process is waited for, so that the QProcess is not destroyed while it still
        // runs.
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    const QString entry =
        QString::fromLocal8Bit(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    // An entry is looked up by name in the applications folders, so an answer with a slash is
    // refused.
    return entry.trimmed().contains(QLatin1Char('/')) ? QString() : entry.trimmed();
}

// The Exec value of the entry's [Desktop Entry] group; empty when there is none.
QString execOf(const QString& entryFile)
{
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Other groups, such as those of desktop actions, can have Exec lines of their own, which must
    // not be taken for the program's.
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).trimmed();
    }
    return {};
}

bool openWithTextProgram(const QString& path)
{
    const QString entry = textProgramEntry();
    if (entry.isEmpty())
        return false;
    const QString entryFile = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    const QStringList command =
        entryFile.isEmpty() ? QStringList() : TextFileViewer::commandFor(execOf(entryFile), path);
    if (command.isEmpty())
        return false;
    if (QProcess::startDetached(command.first(), command.mid(1)))
        return true;
    qCWarning(lcUi) << "the program for text files did not start:" << command.first();
    return false;
}

} // namespace

// The value is split before the codes are replaced, so a path with spaces stays one argument:
// "editor -n %f" with "/tmp/my report.txt" gives "editor", "-n" and "/tmp/my report.txt".
QStringList TextFileViewer::commandFor(const QString& exec, const QString& path)
{
    QStringList command;
    bool fileNamed = false;
    for (const QString& argument : QProcess::splitCommand(exec)) {
        if (argument == QLatin1String("%f") || argument == QLatin1String("%F")) {
            command << path;
            fileNamed = true;
        } else if (argument == QLatin1String("%u") || argument == QLatin1String("%U")) {
            command << QUrl::fromLocalFile(path).toString();
            fileNamed = true;
        } else if (argument.size() == 2 && argument.front() == QLatin1Char('%') &&
                   argument != QLatin1String("%%")) {
            continue; // %i, %c, %k and the deprecated codes stand for nothing here
        } else {
            // A doubled percent sign stands for one: "50%%" becomes "50%".
            command << QString(argument).replace(QLatin1String("%%"), QLatin1String("%"));
        }
    }
    // Tested before the path is appended; otherwise an empty value would make the text file itself
    // the program.
    if (command.isEmpty())
        return {};
    if (!fileNamed)
        command << path;
    return command;
}

bool TextFileViewer::open(const QString& path)
{
    // Made absolute because the file URL needs a full path.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return openWithTextProgram(absolute) ||
           QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

} // namespace fire
