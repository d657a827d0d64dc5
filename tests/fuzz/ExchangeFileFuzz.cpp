#include "FuzzTarget.h"

#include "core/codes/FireCodeExchangeFile.h"

#include <QList>
#include <stdexcept>

// A fire-code exchange file is read a line at a time; a line is refused, never half read, and
// a line taken is written back as a line of the layout that reads the same.
int fuzzOneInput(const QByteArray& bytes)
{
    using File = fire::FireCodeExchangeFile;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        try {
            const File::Line parsed = File::ParseLine(line);
            const QByteArray written = File::FormatLine(parsed);
            if (!File::LineFault(line).isEmpty())
                continue;
            if (parsed.title.trimmed().isEmpty() || parsed.code.trimmed().isEmpty())
                fuzzFault("a line without its title or code is taken");
            const QByteArray again = written.left(written.size() - 2);
            if (!File::LineFault(again).isEmpty())
                fuzzFault("a line taken is written back as one that is refused");
            const File::Line reread = File::ParseLine(again);
            if (reread.title != parsed.title || reread.code != parsed.code ||
                reread.description != parsed.description)
                fuzzFault("a line taken reads otherwise once written back");
        } catch (const std::exception&) {
        }
    }
    return 0;
}
