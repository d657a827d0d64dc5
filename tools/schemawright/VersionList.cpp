/*
 * Parses the list of versions and works out which scripts lie between a given version and the
 * current one. The order of the lines is the release order; versions are compared only for
 * equality.
 */
#include "tools/schemawright/VersionList.h"

#include <QFile>
#include <stdexcept>

namespace fire {

VersionList VersionList::parse(const QString& text)
{
    VersionList list;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line with no "=" or with nothing before it is dropped silently; later "=" signs stay
        // in the script's name.
        if (eq <= 0)
            continue;
        list.lines_.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return list;
}

VersionList VersionList::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("The version list %1 cannot be read: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return parse(QString::fromUtf8(file.readAll()));
}

QString VersionList::current() const
{
    for (const Line& line : lines_)
        if (line.script == QLatin1String(currentMark))
            return line.version;
    return {};
}

bool VersionList::holds(const QString& version) const
{
    for (const Line& line : lines_)
        if (line.version == version)
            return true;
    return false;
}

QList<UpdateStep> VersionList::stepsFrom(const QString& version) const
{
    QList<UpdateStep> steps;
    bool started = false;
    for (qsizetype i = 0; i + 1 < lines_.size(); ++i) {
        // With "1.0=a", "1.1=b" and "1.2=Current", version 1.1 yields the single step b to 1.2. An
        // unknown version never starts, and the current one stops at once, so both give an empty
        // list.
        started = started || lines_[i].version == version;
        if (!started)
            continue;
        if (lines_[i].script == QLatin1String(currentMark))
            break;
        steps.append({lines_[i].script, lines_[i + 1].version});
    }
    return steps;
}

} // namespace fire
