#include "FuzzTarget.h"

#include "platform/data/ScriptRunner.h"

// An update script as isql reads it: every statement starts on a line of the script.
int fuzzOneInput(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    int last = 0;
    for (const fire::ScriptStatement& s : fire::splitScript(text)) {
        if (s.line < 1 || s.line > lines || s.line < last)
            fuzzFault("a statement's line is outside the script or out of order");
        last = s.line;
    }
    return 0;
}
