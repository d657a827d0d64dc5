#include "FuzzTarget.h"

#include "platform/text/DayNumbers.h"

#include <cstring>

namespace {

int intAt(const QByteArray& bytes, int index)
{
    int value = 0;
    if (bytes.size() >= (index + 1) * 4)
        std::memcpy(&value, bytes.constData() + index * 4, 4);
    return value;
}

} // namespace

// Day numbers from stored dates and date arithmetic on any values: a valid day number maps
// to a date and back to itself, and no sum overflows.
int fuzzOneInput(const QByteArray& bytes)
{
    const int day = intAt(bytes, 0), month = intAt(bytes, 1), year = intAt(bytes, 2);
    const int number = fire::dmyToDayNumber(day, month, year);
    if (number != fire::badDate) {
        const auto dmy = fire::dayNumberToDmy(number);
        if (!dmy || fire::dmyToDayNumber(dmy->day, dmy->month, dmy->year) != number)
            fuzzFault("a day number does not map back to itself");
    }
    (void)fire::dayNumberToDmy(intAt(bytes, 3));
    (void)fire::resolveTwoDigitYear(year);
    (void)fire::resolveTwoDigitYearForPicker(year);
    (void)fire::incDate(intAt(bytes, 3), day, month, year);
    return 0;
}
