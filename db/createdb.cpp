// fire-createdb: makes a new Fire database file from the scripts built into it.
//   fire-createdb <database> [--replace]
#include "db/DatabaseBuilder.h"
#include "platform/data/DatabaseError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: fire-createdb <database> [--replace]\n";
        return 2;
    }
    const QString path = args.first();
    try {
        if (replace && QFile::exists(path) && !QFile::remove(path)) {
            err << "cannot remove " << path << "\n";
            return 1;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        fire::fb::ConnectionParams params;
        params.database = path;
        params.user = qEnvironmentVariable("FIRE_DB_USER", QStringLiteral("ORVANE"));
        fire::DatabaseBuilder::create(params);
    } catch (const fire::DatabaseError& e) {
        err << e.message() << "\n";
        return 1;
    }
    return 0;
}
