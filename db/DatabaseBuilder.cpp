#include "db/DatabaseBuilder.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/firebird/DatabaseDrop.h"
#include "platform/data/IndexUpkeep.h"
#include "platform/data/ScriptRunner.h"

#include <QFile>

namespace fire {

namespace {

QString resource(const QString& scripts, const QString& name)
{
    QFile file(scripts + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("The database script %1 is missing from the program").arg(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QStringList DatabaseBuilder::scriptNames(const QString& scripts)
{
    QStringList names;
    for (const QString& line :
         resource(scripts, QStringLiteral("manifest.txt")).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            names << name;
    }
    return names;
}

QString DatabaseBuilder::scriptText(const QString& name, const QString& scripts)
{
    return resource(scripts, name);
}

void DatabaseBuilder::populate(Database& db, const Progress& progress, const QString& scripts)
{
    ScriptRunner runner(db);
    const QStringList names = scriptNames(scripts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (progress)
            progress(names.at(i), static_cast<int>(i + 1), static_cast<int>(names.size()));
        runner.runText(scriptText(names.at(i), scripts), names.at(i));
    }
}

void DatabaseBuilder::create(const fb::ConnectionParams& params, const Progress& progress,
                             const QString& scripts)
{
    if (!params.database.contains(QLatin1Char(':')) && QFile::exists(params.database))
        throw DatabaseError(QStringLiteral("The database %1 exists already").arg(params.database));
    fb::Attachment::create(params)->detach();
    try {
        Database db(QStringLiteral("FIRE.CREATE"));
        db.setParams(params);
        db.open();
        populate(db, progress, scripts);
        // The code lists and seed rows are in: the plans start from their real spread.
        IndexUpkeep::recomputeStatistics(db);
        db.close();
    } catch (...) {
        // A database whose scripts did not all run is no database: it goes, wherever it is,
        // so the next create of that place starts afresh.
        removeHalfMade(params);
        throw;
    }
}

void DatabaseBuilder::removeHalfMade(const fb::ConnectionParams& params)
{
    try {
        fb::dropDatabase(params);
    } catch (const std::exception&) {
        // A file of this computer that the engine cannot drop still goes.
        if (!params.database.contains(QLatin1Char(':')))
            QFile::remove(params.database);
    }
}

} // namespace fire
