/*
 * Converts one column's values between their typed form, the text shown and the text typed, and
 * tells whether the current row's slot was changed. Reads ask the owning dataset for the value
 * each time, and setValue hands the new one back to it. parse turns text into the column's type
 * and coerce does so for a value of another kind. The two call each other: parse sends exact
 * numbers and exact times through coerce for range checks and a common form, while coerce sends
 * text and unmatched values to parse.
 */
#include "platform/data/Field.h"

#include "platform/data/ColumnCaption.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"
#include "platform/data/firebird/BooleanText.h"
#include "platform/data/firebird/ExactTime.h"
#include "platform/data/NumberText.h"
#include "platform/data/WallClock.h"

#include <limits>
#include <optional>
#include <QLocale>

namespace fire {

namespace {

using fb::ExactTime;

bool isExactTime(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<ExactTime>();
}

// The digits of a decimal text with a comma every three places before the point.
QString grouped(const QString& plain)
{
    // The sign comes off first, or it would count as a digit: -123456 would turn into -,123,456.
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    // Starts three places left of the point (or of the end) and walks towards the front, so an
    // insertion never shifts a position still to visit: 1234567.89 has its point at 7, takes
    // commas at 4 and 1, and becomes 1,234,567.89.
    for (qsizetype i = (point < 0 ? digits.size() : point) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

Field::Field(DataSet& owner, const QString& name, FieldKind kind)
    : owner_(owner), name_(name), kind_(kind)
{
}

QString Field::caption() const
{
    return displayLabel.isEmpty() ? columnCaption(name_) : displayLabel;
}

int Field::textLength() const
{
    const bool text = dataType == FieldType::Char || dataType == FieldType::VarChar;
    return text && size > 0 ? size : 0;
}

QVariant Field::value() const
{
    return owner_.fieldValue(*this, *owner_.currentValues());
}

void Field::setValue(const QVariant& value)
{
    owner_.assign(*this, value);
}

QVariant Field::oldValue() const
{
    // Only a Data field has an original in the row, and an inserted row has no earlier database
    // value; both cases answer with an invalid QVariant.
    if (kind_ != FieldKind::Data)
        return QVariant();
    const DataSet::Row* row = owner_.currentRow();
    if (!row || row->status == UpdateStatus::Inserted)
        return QVariant();
    return row->original.value(index_);
}

QVariant Field::newValue() const
{
    return newValueAssigned() ? value() : QVariant();
}

bool Field::newValueAssigned() const
{
    if (kind_ != FieldKind::Data)
        return false;
    const DataSet::Row* row = owner_.currentRow();
    if (!row)
        return false;
    // During an edit the dataset's assigned_ flag for the slot is enough. Without it, the row's
    // status and its stored values decide.
    if (owner_.isEditing() && owner_.assigned_.value(index_))
        return true;
    switch (row->status) {
    case UpdateStatus::Inserted:
        return true;
    case UpdateStatus::Modified:
        // QVariant's comparison looks at the contents, so a null of some type can equal that
        // type's default value. The separate null test still counts a change from null to 0 as a
        // change.
        return row->values.value(index_) != row->original.value(index_) ||
               row->values.value(index_).isNull() != row->original.value(index_).isNull();
    default:
        return false;
    }
}

bool Field::isNull() const
{
    return value().isNull();
}

// Uses fixed patterns whatever displayFormat says, unlike displayText. A null gives a null
// QString.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    // An ExactTime counts as a date and time unless the column is a TIME. The pattern has no place
    // for fractions of a second, so they are not shown.
    if (v.metaType().id() == QMetaType::QDateTime ||
        (isExactTime(v) && dataType != FieldType::Time))
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    if (isExactTime(v))
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    return v.toString();
}

int Field::asInteger() const
{
    const QVariant v = value();
    // At scale 0 the units are the whole number itself; 12.00 at scale 2 holds 1200 units until it
    // is rescaled.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return static_cast<int>(v.value<Decimal>().rescaled(0).units());
    return v.toInt();
}

qlonglong Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return qlonglong(v.value<Decimal>().rescaled(0).units());
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

Decimal Field::asDecimal() const
{
    return Decimal::fromVariant(value(), scale);
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    // A text that booleanFromText cannot read counts as false here, whereas parse refuses it.
    if (v.metaType().id() == QMetaType::QString)
        return fb::booleanFromText(v.toString()).value_or(false);
    return v.toBool();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime Field::asTime() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A date alone becomes midnight of its day through wallClock, as in parse and coerce, so all
    // three build their date-times alike.
    if (v.metaType().id() == QMetaType::QDate)
        return wallClock(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString Field::format(const QVariant& v) const
{
    if (v.isNull())
        return QString();
    const QString& f = displayFormat;
    // The value is turned into a plain QTime or QDateTime and formatted by this same method. The
    // recursion is one step deep, since neither of these is an ExactTime.
    if (isExactTime(v))
        return format(v.value<ExactTime>().isTimeOnly() ? QVariant(v.toTime())
                                                        : QVariant(v.toDateTime()));
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(f.isEmpty() ? QStringLiteral("MM/dd/yyyy") : f);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(f.isEmpty() ? QStringLiteral("MM/dd/yyyy hh:mm:ss") : f);
    case QMetaType::QTime:
        return v.toTime().toString(f.isEmpty() ? QStringLiteral("hh:mm:ss") : f);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    const bool isDecimal = v.metaType() == QMetaType::fromType<Decimal>();
    const bool isNumber = isDecimal || v.metaType().id() == QMetaType::Double ||
                          v.metaType().id() == QMetaType::Int ||
                          v.metaType().id() == QMetaType::LongLong;
    if (isNumber && !f.isEmpty()) {
        // "0.00" and "#,##0.00": decimals after the point, grouping when a comma appears.
        const qsizetype point = f.indexOf(QLatin1Char('.'));
        // Counts the characters after the point: "#,##0.00" is 8 long with its point at 5, which
        // gives 8 - 5 - 1 = 2 decimals. A format without a point shows whole numbers.
        const int decimals = point < 0 ? 0 : static_cast<int>(f.size() - point - 1);
        const double d = isDecimal ? v.value<Decimal>().toDouble() : v.toDouble();
        // A Decimal is grouped on its own digits, not through d, because a double keeps only about
        // 15 to 17 significant digits and would alter a longer amount.
        if (isDecimal && f.contains(QLatin1Char(',')))
            return grouped(v.value<Decimal>().rescaled(decimals).toString());
        if (f.contains(QLatin1Char(','))) {
            // The locale is fixed so that the comma and the point do not change with the settings
            // of the machine.
            QLocale locale(QLocale::English, QLocale::UnitedStates);
            return locale.toString(d, 'f', decimals);
        }
        if (isDecimal)
            return v.value<Decimal>().rescaled(decimals).toString();
        return QString::number(d, 'f', decimals);
    }
    if (isDecimal)
        return v.value<Decimal>().toString();
    return v.toString();
}

QString Field::displayText() const
{
    return format(value());
}

// The text is parsed before the dataset is called, so a refused text throws and leaves the field's
// value as it was.
void Field::setAsString(const QString& text)
{
    setValue(parse(text));
}

QString Field::notValid(const QString& text, const QString& label)
{
    // Both texts go in by one arg call, so a typed "%2" stays as typed and is not taken for a
    // place marker.
    return QStringLiteral("'%1' is not a valid value for field '%2'").arg(text, label);
}

QVariant Field::parse(const QString& text) const
{
    // Has a QVariant result only so that it can stand in a return or a conditional expression; it
    // throws every time, quoting the text as typed, untrimmed.
    auto refuse = [&]() -> QVariant { throw DatabaseError(notValid(text, label())); };
    const QString t = text.trimmed();
    // A number too long for 64 bits is out of range, not malformed.
    auto number = [&](const QString& digits, bool* ok) {
        try {
            return Decimal::fromString(digits, ok);
        } catch (const DatabaseError&) {
            throw DatabaseError::arithmeticOverflow(
                QStringLiteral("the value %1 is out of range for field '%2'").arg(text, label()));
        }
    };
    // Text and binary columns are settled before the empty test below, so they keep their blanks,
    // and an empty text stays a text. For the other types an empty or blank text means null.
    switch (dataType) {
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob:
    case FieldType::Other:
        return text;
    case FieldType::Binary:
    case FieldType::BinaryBlob:
        return text.toUtf8();
    default:
        break;
    }
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    switch (dataType) {
    // A number is read as typed or not at all: a decimal mark in a whole number, a decimal
    // more than the column keeps, a separator or a comma refuse the whole text, never drop
    // part of it.
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        if (!NumberText::fits(t, 0))
            return refuse();
        const Decimal d = number(t, &ok);
        if (!ok || d.scale() != 0)
            return refuse();
        // coerce checks the column's storage: 40000 reads well as a Decimal, but in a SMALLINT it
        // exceeds 32767 and is thrown as out of range.
        return coerce(QVariant::fromValue(d));
    }
    case FieldType::Float:
    case FieldType::Double: {
        // A text that does not fit leaves ok false, so the 0 is never returned as a value.
        const double v = NumberText::fits(t, NumberText::AnyDecimals) ? t.toDouble(&ok) : 0;
        return ok ? QVariant(v) : refuse();
    }
    case FieldType::Numeric: {
        if (!NumberText::fits(t, std::max(scale, 0)))
            return refuse();
        const Decimal d = number(t, &ok);
        // coerce brings the number to the column's scale and checks its units: at scale 2, 12.5
        // becomes 12.50 with 1250 units.
        return ok ? coerce(QVariant::fromValue(d)) : refuse();
    }
    case FieldType::Boolean:
        if (const std::optional<bool> b = fb::booleanFromText(t))
            return *b;
        return refuse();
    case FieldType::Date: {
        // The first pattern that gives a valid date wins. The month stands first in both slash
        // patterns, so 03/04/2024 is 4 March.
        for (const QString& f : {QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"),
                                 QStringLiteral("yyyy-MM-dd")}) {
            const QDate d = QDate::fromString(t, f);
            if (d.isValid())
                return d;
        }
        return refuse();
    }
    case FieldType::Time: {
        for (const QString& f :
             {QStringLiteral("hh:mm:ss"), QStringLiteral("hh:mm"), QStringLiteral("h:mm")}) {
            const QTime tm = QTime::fromString(t, f);
            if (tm.isValid())
                return tm;
        }
        // A text the patterns miss may still be an exact time; one that carries a date is no TIME
        // and is refused. coerce then makes whole milliseconds a plain QTime.
        if (const auto exact = ExactTime::fromString(t); exact && exact->isTimeOnly())
            return coerce(QVariant::fromValue(*exact));
        return refuse();
    }
    case FieldType::Timestamp: {
        // Date and time apart: a local QDateTime would refuse 02:30 on a daylight-saving day.
        const qsizetype space = t.indexOf(QLatin1Char(' '));
        // Without a space the whole text is the date and the time part stays empty, which means
        // midnight: 05/06/2024 becomes 05/06/2024 00:00:00.
        const QString datePart = space < 0 ? t : t.left(space);
        const QString timePart = space < 0 ? QString() : t.mid(space + 1).trimmed();
        const QDate d = QDate::fromString(datePart, QStringLiteral("MM/dd/yyyy"));
        if (d.isValid()) {
            if (timePart.isEmpty())
                return wallClock(d, QTime(0, 0));
            for (const QString& f : {QStringLiteral("hh:mm:ss"), QStringLiteral("hh:mm")}) {
                const QTime tm = QTime::fromString(timePart, f);
                if (tm.isValid())
                    return wallClock(d, tm);
            }
            // Once the date has been read, a bad time refuses the whole text. The exact form below
            // is tried only when the first part is no MM/dd/yyyy date.
            return refuse();
        }
        if (const auto exact = ExactTime::fromString(t); exact && !exact->isTimeOnly())
            return coerce(QVariant::fromValue(*exact));
        return refuse();
    }
    default:
        return text;
    }
}

// The range of a column's integer storage: SMALLINT, INTEGER, BIGINT (and the units of
// a NUMERIC kept in one of them, by its size in bytes).
static std::pair<qint64, qint64> integerRange(FieldType type, int size)
{
    // For a NUMERIC the bounds apply to its scaled units: two bytes at scale 2 hold at most
    // 327.67, not 32767.
    if (type == FieldType::SmallInt || (type == FieldType::Numeric && size == 2))
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    if (type == FieldType::Integer || (type == FieldType::Numeric && size == 4))
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    // BIGINT lands here, and so does a NUMERIC whose size is neither 2 nor 4.
    return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
}

// A value as the overflow message shows it; QVariant has no text of a Decimal.
static QString overflowText(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString()
                                                          : v.toString();
}

// parse must hand this method a Decimal or an ExactTime, never a string: for whole-number,
// floating and Boolean columns a string goes straight back to parse, and the two would call each
// other without end.
QVariant Field::coerce(const QVariant& v) const
{
    // A null of any type comes out as the same invalid QVariant. Whether the field is required is
    // not looked at here.
    if (v.isNull() || !v.isValid())
        return QVariant();
    auto outOfRange = [&]() {
        return DatabaseError::arithmeticOverflow(
            QStringLiteral("the value %1 is out of range for field '%2'")
                .arg(overflowText(v), label()));
    };
    // The value in units of 10^-atScale within the column's storage; nothing when it is
    // no number at all.
    auto exactNumber = [&](int atScale) -> std::optional<Decimal> {
        bool ok = false;
        Decimal d;
        try {
            // A DatabaseError from the conversion is replaced by one that names this field. A
            // value that is no number gives nothing instead, and the caller then tries parse,
            // whose refusal names the field too.
            d = Decimal::fromVariant(v, atScale, &ok);
        } catch (const DatabaseError&) {
            throw outOfRange();
        }
        if (!ok)
            return std::nullopt;
        const auto [low, high] = integerRange(dataType, size);
        if (d.units() < low || d.units() > high)
            throw outOfRange();
        return d;
    };
    switch (dataType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        // Strings take the strict reading of typed numbers: the text 12.5 is refused for a
        // whole-number column, not rounded to fit.
        if (v.metaType().id() == QMetaType::QString)
            return parse(v.toString());
        const std::optional<Decimal> d = exactNumber(0);
        if (!d)
            return parse(v.toString());
        // The variant's type follows the column: qlonglong for BIGINT, int for the smaller two,
        // where the range check has already made the narrowing lossless.
        if (dataType == FieldType::BigInt)
            return qlonglong(d->units());
        return static_cast<int>(d->units());
    }
    case FieldType::Float:
    case FieldType::Double:
        if (v.metaType().id() == QMetaType::QString)
            return parse(v.toString());
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toDouble();
        return v.toDouble();
    case FieldType::Numeric: {
        const std::optional<Decimal> d = exactNumber(scale);
        // At scale 2 the integer 5 becomes 5.00 with 500 units. In a four-byte column the units
        // end at 2147483647, so the largest value is 21474836.47.
        return d ? QVariant::fromValue(*d) : parse(v.toString());
    }
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob:
        if (v.metaType().id() == QMetaType::QString)
            return v;
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toString();
        return v.toString();
    case FieldType::Date:
        if (v.metaType().id() == QMetaType::QDate)
            return v;
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().date();
        // An ExactTime without a date has no day to give and goes on to parse as text.
        if (isExactTime(v) && !v.value<ExactTime>().isTimeOnly())
            return v.value<ExactTime>().date();
        return parse(v.toString());
    case FieldType::Timestamp:
        // A QDateTime passes through wallClock as well, so a value set by code takes the same form
        // as one that was typed.
        if (v.metaType().id() == QMetaType::QDateTime)
            return wallClock(v.toDateTime());
        if (v.metaType().id() == QMetaType::QDate)
            return wallClock(v.toDate(), QTime(0, 0));
        if (isExactTime(v)) {
            const ExactTime t = v.value<ExactTime>();
            if (t.isTimeOnly())
                return parse(v.toString());
            // Whole milliseconds read as QDateTime, so equal values have one type.
            if (t.ticks() % 10 == 0)
                return wallClock(t.date(), ExactTime::timeOf(t.ticks()));
            // Ten ticks make a millisecond, the finest step a QDateTime keeps. 12345 ticks leave 5
            // over, so such a value stays an ExactTime and loses nothing.
            return v;
        }
        return parse(v.toString());
    case FieldType::Time:
        if (v.metaType().id() == QMetaType::QTime)
            return v;
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().time();
        if (isExactTime(v)) {
            const ExactTime t = v.value<ExactTime>();
            // The same rule as for a Timestamp: 12340 ticks are 1234 ms and become the QTime
            // 00:00:01.234.
            if (t.ticks() % 10 == 0)
                return ExactTime::timeOf(t.ticks());
            // The null QDate drops any date the value carried, since the column keeps only the
            // time of day.
            return QVariant::fromValue(ExactTime(QDate(), t.ticks()));
        }
        return parse(v.toString());
    case FieldType::Boolean:
        if (v.metaType().id() == QMetaType::QString)
            return parse(v.toString());
        return v.toBool();
    default:
        // Binary, BinaryBlob and Other values pass through unconverted.
        return v;
    }
}

} // namespace fire
