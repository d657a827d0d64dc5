#include "FuzzTarget.h"

#include "tools/schemawright/VersionList.h"

// The version list beside the update tool: every version it holds has its steps.
int fuzzOneInput(const QByteArray& bytes)
{
    const fire::VersionList list = fire::VersionList::parse(QString::fromUtf8(bytes));
    const QString current = list.current();
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString version = line.section(QLatin1Char('='), 0, 0).trimmed();
        if (list.holds(version))
            (void)list.stepsFrom(version);
    }
    (void)list.stepsFrom(current);
    return 0;
}
