#include "incidents/audit/AuditRow.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/Firebird.h"

#include <algorithm>
#include <cstdint>

namespace fire {

namespace {

using Kind = fire::fb::RawValue::Kind;

// The whitespace QString::trimmed() drops among the ASCII characters.
bool asciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool ascii(const fire::fb::RawValue& raw)
{
    for (qsizetype i = 0; i < raw.size; ++i)
        if (static_cast<unsigned char>(raw.text[i]) >= 0x80)
            return false;
    return true;
}

// The day the day counts start from, as a Julian day (30 December 1899).
constexpr qint64 dayZeroJulian = 2415019;
constexpr qint64 ticksPerMillisecond = 10;

} // namespace

int AuditRow::indexOf(const QString& column) const
{
    const int index = table_->indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(table(), column));
    return index;
}

fb::RawValue AuditRow::raw(int index) const
{
    if (!converted_ || converted_[index])
        return {};
    return source_->rawIn(bytes_, index);
}

const QVariant& AuditRow::valueAt(int index) const
{
    if (converted_ && !converted_[index]) {
        // The values are the row set's own, held for it until asked.
        const_cast<QVariant&>(values_[index]) = source_->valueIn(bytes_, index);
        converted_[index] = 1;
    }
    return values_[index];
}

const QVariant& AuditRow::value(const QString& column) const
{
    return valueAt(indexOf(column));
}

// The tests below read the engine's bytes where they can, as the conventions read the value:
// a text of ASCII characters, an integer, a date-time, a null. Anything else is converted.
bool AuditRow::isEmpty(const QString& column) const
{
    const int index = indexOf(column);
    const fb::RawValue r = raw(index);
    switch (r.kind) {
    case Kind::Null:
        return true;
    // A number's or a moment's text is never empty.
    case Kind::Integer:
    case Kind::Timestamp:
    case Kind::Date:
        return false;
    case Kind::Text:
        if (ascii(r))
            return std::all_of(r.text, r.text + r.size, asciiBlank);
        break;
    default:
        break;
    }
    return AuditConventions::isEmpty(valueAt(index));
}

bool AuditRow::is(const QString& column, const QString& code) const
{
    const int index = indexOf(column);
    const fb::RawValue r = raw(index);
    if (r.kind == Kind::Null)
        return code.isEmpty();
    if (r.kind == Kind::Text && ascii(r)) {
        qsizetype first = 0;
        qsizetype end = r.size;
        while (first < end && asciiBlank(r.text[first]))
            ++first;
        while (end > first && asciiBlank(r.text[end - 1]))
            --end;
        if (end - first != code.size())
            return false;
        for (qsizetype i = 0; i < code.size(); ++i)
            if (code.at(i).unicode() != static_cast<char16_t>(r.text[first + i]))
                return false;
        return true;
    }
    return AuditConventions::textIs(valueAt(index), code);
}

int AuditRow::readsAs(const QString& column) const
{
    const int index = indexOf(column);
    const fb::RawValue r = raw(index);
    if (r.kind == Kind::Null)
        return 0;
    if (r.kind == Kind::Integer)
        return r.integer < 0 || r.integer > INT32_MAX ? 0 : static_cast<int>(r.integer);
    if (r.kind == Kind::Text) {
        // A character outside ASCII is never one of the digits read.
        qsizetype i = 0;
        while (i < r.size && r.text[i] == ' ')
            ++i;
        qint64 number = 0;
        for (; i < r.size && r.text[i] >= '0' && r.text[i] <= '9'; ++i) {
            number = number * 10 + (r.text[i] - '0');
            if (number > INT32_MAX)
                return 0;
        }
        return static_cast<int>(number);
    }
    return AuditConventions::readsAs(valueAt(index));
}

int AuditRow::integer(const QString& column) const
{
    return wholeNumber(column);
}

int AuditRow::wholeNumber(const QString& column) const
{
    const int index = indexOf(column);
    const fb::RawValue r = raw(index);
    if (r.kind == Kind::Null)
        return 0;
    if (r.kind == Kind::Integer)
        return r.integer < INT32_MIN || r.integer > INT32_MAX ? 0 : static_cast<int>(r.integer);
    return AuditConventions::wholeNumber(valueAt(index));
}

double AuditRow::dateTime(const QString& column) const
{
    const int index = indexOf(column);
    const fb::RawValue r = raw(index);
    if (r.kind == Kind::Null)
        return 0;
    if (r.kind == Kind::Date)
        return static_cast<double>(r.julianDay - dayZeroJulian);
    // Whole milliseconds are read as a date-time; finer times through their own type.
    if (r.kind == Kind::Timestamp && r.ticks % ticksPerMillisecond == 0)
        return static_cast<double>(r.julianDay - dayZeroJulian) +
               static_cast<double>(r.ticks / ticksPerMillisecond) / 86400000.0;
    return AuditConventions::dayCount(valueAt(index));
}

} // namespace fire
