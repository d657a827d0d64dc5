#include "FuzzTarget.h"

#include "core/codes/FireCodeExchangeFile.h"

#include <QList>
#include <stdexcept>

// A fire-code exchange file is read a line at a time; a line is refused, never half read.
int fuzzOneInput(const QByteArray& bytes)
{
    for (const QByteArray& line : bytes.split('\n')) {
        try {
            const auto parsed = fire::FireCodeExchangeFile::ParseLine(line);
            (void)fire::FireCodeExchangeFile::FormatLine(parsed);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
