/*
 * Keeps a process-wide list of record kinds and matches records against it by description text.
 * Each kind adds its own address when constructed. describe() fills a record and marks it with its
 * kind directly, while described() rebuilds the kinds' descriptions in turn until one equals the
 * record's. Descriptions that match none go into a second list, which undeclared() returns.
 */
#include "platform/data/RecordKind.h"

#include "platform/data/RecordAsRead.h"
#include "platform/os/LogCategories.h"

#include <QLoggingCategory>

namespace fire {

namespace {

std::vector<const RecordKind*>& declaredKinds()
{
    // Built on first use: kinds are declared while the program's statics are made.
    static std::vector<const RecordKind*> kinds;
    return kinds;
}

} // namespace

RecordKind::RecordKind(const char* name, const QStringList& params, Describe describe)
    : name_(QString::fromLatin1(name)), params_(params), describe_(std::move(describe))
{
    // Only the address is kept, so a kind must outlive every use of the list.
    declaredKinds().push_back(this);
}

RecordKind::Describe RecordKind::rowWithCascades(const char* table, const char* keyColumn,
                                                 const char* param)
{
    // Captures the pointers, not their text: the strings must live as long as the kind, as
    // literals do.
    return [table, keyColumn, param](RecordAsRead& rows) {
        const QString key = QString::fromLatin1(keyColumn);
        // With keyColumn "ID" and param "id" the condition is "ID = :id".
        rows.rows(QString::fromLatin1(table), {key},
                  QStringLiteral("%1 = :%2").arg(key, QLatin1String(param)))
            .withCascades();
    };
}

const std::vector<const RecordKind*>& RecordKind::all()
{
    return declaredKinds();
}

void RecordKind::describe(RecordAsRead& record) const
{
    describe_(record);
    record.kind_ = this;
}

namespace {

QStringList& undeclaredDescriptions()
{
    static QStringList descriptions;
    return descriptions;
}

} // namespace

const RecordKind* RecordKind::described(const RecordAsRead& record)
{
    const QString description = record.description();
    for (const RecordKind* kind : all()) {
        RecordAsRead described;
        kind->describe_(described);
        // If two kinds describe alike, the one constructed first is returned.
        if (described.description() == description)
            return kind;
    }
    QStringList& undeclared = undeclaredDescriptions();
    if (!undeclared.contains(description)) {
        qCWarning(lcData) << "a record is read that no RecordKind declares:" << description;
        undeclared << description;
    }
    return nullptr;
}

QStringList RecordKind::undeclared()
{
    return undeclaredDescriptions();
}

} // namespace fire
