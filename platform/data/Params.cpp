/*
 * Converts parameter values to text or integers and keeps a statement's parameter list, looked up
 * by name without regard to case.
 */
#include "platform/data/Params.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Decimal.h"

#include <climits>

namespace fire {

QString Param::asString() const
{
    if (value_.metaType() == QMetaType::fromType<Decimal>())
        return value_.value<Decimal>().toString();
    return value_.toString();
}

int Param::asInteger() const
{
    // Decimal is a type of the program's own, so its own conversion is used instead of QVariant's.
    if (value_.metaType() == QMetaType::fromType<Decimal>())
        return static_cast<int>(value_.value<Decimal>().integerIn(INT_MIN, INT_MAX));
    return value_.toInt();
}

void Params::setNames(const QStringList& names)
{
    // Built aside because find() still searches the old list. Pointers and references to the old
    // parameters are invalid once it is replaced.
    std::vector<Param> items;
    items.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names) {
        Param p(name);
        if (const Param* old = find(name))
            p.setValue(old->value());
        items.push_back(p);
    }
    items_ = std::move(items);
}

Param* Params::find(const QString& name)
{
    for (Param& p : items_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param& Params::byName(const QString& name)
{
    if (Param* p = find(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

QStringList Params::names() const
{
    QStringList names;
    for (const Param& p : items_)
        names << p.name();
    return names;
}

void Params::clear()
{
    // Only the values go; the names and their order stay.
    for (Param& p : items_)
        p.clear();
}

} // namespace fire
