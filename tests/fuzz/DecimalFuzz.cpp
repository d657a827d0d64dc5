#include "FuzzTarget.h"

#include "platform/data/Decimal.h"

#include <stdexcept>

// Amounts typed or read: refused (too large is an overflow raised), or read and written
// again as the same number.
int fuzzOneInput(const QByteArray& bytes)
{
    bool ok = false;
    fire::Decimal d;
    try {
        d = fire::Decimal::fromString(QString::fromUtf8(bytes), &ok);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (!ok)
        return 0;
    bool again = false;
    const fire::Decimal back = fire::Decimal::fromString(d.toString(), &again);
    if (!again || back.units() != d.units() || back.scale() != d.scale())
        fuzzFault("a number does not read back as itself");
    (void)d.toDouble();
    // Two decimals more may not fit: that too is an overflow raised, not a wrong number.
    try {
        const fire::Decimal cents = d.rescaled(2);
        if (cents.scale() != 2 || (d.scale() <= 2 && !(cents == d)))
            fuzzFault("a number changed when given more decimals");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
