#include "platform/data/Field.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"

#include <QLocale>

namespace fire {

Field::Field(DataSet& owner, const QString& name, FieldKind kind)
    : owner_(owner), name_(name), kind_(kind)
{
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
    if (owner_.isEditing() && owner_.assigned_.value(index_))
        return true;
    switch (row->status) {
    case UpdateStatus::Inserted:
        return true;
    case UpdateStatus::Modified:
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
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    return v.toString();
}

int Field::asInteger() const
{
    const QVariant v = value();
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
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
               v.toString() == QStringLiteral("1") ||
               v.toString().compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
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
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString Field::format(const QVariant& v) const
{
    if (v.isNull())
        return QString();
    const QString& f = displayFormat;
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
        const int decimals = point < 0 ? 0 : static_cast<int>(f.size() - point - 1);
        const double d = isDecimal ? v.value<Decimal>().toDouble() : v.toDouble();
        if (f.contains(QLatin1Char(','))) {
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

void Field::setAsString(const QString& text)
{
    setValue(parse(text));
}

QVariant Field::parse(const QString& text) const
{
    auto refuse = [&]() -> QVariant {
        throw DatabaseError(
            QStringLiteral("'%1' is not a valid value for field '%2'").arg(text, label()));
    };
    const QString t = text.trimmed();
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
    case FieldType::SmallInt:
    case FieldType::Integer: {
        const int v = t.toInt(&ok);
        return ok ? QVariant(v) : refuse();
    }
    case FieldType::BigInt: {
        const qlonglong v = t.toLongLong(&ok);
        return ok ? QVariant(v) : refuse();
    }
    case FieldType::Float:
    case FieldType::Double: {
        const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
        return ok ? QVariant(v) : refuse();
    }
    case FieldType::Numeric: {
        const Decimal d = Decimal::fromString(QString(t).remove(QLatin1Char(',')), &ok);
        return ok ? QVariant::fromValue(d.rescaled(scale)) : refuse();
    }
    case FieldType::Boolean:
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || t == QStringLiteral("1"))
            return true;
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 ||
            t == QStringLiteral("0"))
            return false;
        return refuse();
    case FieldType::Date: {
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
        return refuse();
    }
    case FieldType::Timestamp: {
        for (const QString& f :
             {QStringLiteral("MM/dd/yyyy hh:mm:ss"), QStringLiteral("MM/dd/yyyy hh:mm"),
              QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-ddThh:mm:ss")}) {
            const QDateTime dt = QDateTime::fromString(t, f);
            if (dt.isValid())
                return dt;
        }
        for (const QString& f : {QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
            const QDate d = QDate::fromString(t, f);
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
        return refuse();
    }
    default:
        return text;
    }
}

QVariant Field::coerce(const QVariant& v) const
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    switch (dataType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
        if (v.metaType().id() == QMetaType::Int)
            return v;
        if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Bool ||
            v.metaType().id() == QMetaType::UInt)
            return v.toInt();
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return static_cast<int>(v.value<Decimal>().rescaled(0).units());
        if (v.metaType().id() == QMetaType::Double)
            return static_cast<int>(qRound64(v.toDouble()));
        return parse(v.toString());
    case FieldType::BigInt:
        if (v.metaType().id() == QMetaType::QString)
            return parse(v.toString());
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return qlonglong(v.value<Decimal>().rescaled(0).units());
        return v.toLongLong();
    case FieldType::Float:
    case FieldType::Double:
        if (v.metaType().id() == QMetaType::QString)
            return parse(v.toString());
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toDouble();
        return v.toDouble();
    case FieldType::Numeric: {
        bool ok = false;
        const Decimal d = Decimal::fromVariant(v, scale, &ok);
        if (!ok)
            return parse(v.toString());
        return QVariant::fromValue(d);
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
        return parse(v.toString());
    case FieldType::Timestamp:
        if (v.metaType().id() == QMetaType::QDateTime)
            return v;
        if (v.metaType().id() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        return parse(v.toString());
    case FieldType::Time:
        if (v.metaType().id() == QMetaType::QTime)
            return v;
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().time();
        return parse(v.toString());
    case FieldType::Boolean:
        if (v.metaType().id() == QMetaType::QString)
            return parse(v.toString());
        return v.toBool();
    default:
        return v;
    }
}

} // namespace fire
