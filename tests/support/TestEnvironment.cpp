/*
 * Gives each test its own settings folder and its own copy of the template database, and runs SQL
 * on that copy. TestDatabase copies the file, attaches to it and keeps the connection; exec,
 * scalar, execOn and rowsAsText each do their work inside one Database::run call. When the copy or
 * the attachment fails, the Firebird environment is printed to stderr before the exception leaves
 * the constructor.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <QFile>
#include <QTest>

namespace fire::test {

// The old value is read in the initialisers, before the body replaces it. hadPrevious_ tells a
// variable that was set but empty from one that was not set, so the destructor can restore either
// state.
TestSettings::TestSettings()
    : previous_(qgetenv("FIRE_CONFIG")), hadPrevious_(qEnvironmentVariableIsSet("FIRE_CONFIG"))
{
    qputenv("FIRE_CONFIG", dir_.path().toUtf8());
}

TestSettings::~TestSettings()
{
    if (hadPrevious_)
        qputenv("FIRE_CONFIG", previous_);
    else
        qunsetenv("FIRE_CONFIG");
}

// A row holding 5 and NULL becomes "5|null". Nothing is escaped, so a stored text "null" or a
// value containing the separator looks the same as the real thing; pass another nullText or
// separator where that matters.
QStringList rowsAsText(Database& db, const QString& sql, const QVariantMap& params, QChar separator,
                       const QString& nullText)
{
    QStringList out;
    db.run([&](fb::TransactionHandle& t) {
        fb::Statement st(db.attachment(), t, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            st.setParam(it.key(), it.value());
        st.open(t);
        while (st.fetch()) {
            QStringList cells;
            for (const QVariant& v : st.row())
                cells << (v.isNull() ? nullText : v.toString());
            out << cells.join(separator);
        }
    });
    return out;
}

QString testServer()
{
    return qEnvironmentVariable("FIRE_TEST_SERVER");
}

QString firebirdEnvironment()
{
    QString text;
    for (const char* name :
         {"FIREBIRD", "FIREBIRD_LOCK", "FIREBIRD_TMP", "FIREBIRD_MSG", "FIRE_TEST_SERVER"})
        text += QStringLiteral("%1=%2\n").arg(QLatin1String(name),
                                              QString::fromLocal8Bit(qgetenv(name)));
    text += QStringLiteral("template=%1\n").arg(QStringLiteral(FIRE_TEMPLATE_DB));
    return text;
}

TestDatabase::TestDatabase(const QString& name)
{
    path_ = dir_.filePath(QStringLiteral("Fire.GDB"));
    if (!QFile::copy(QStringLiteral(FIRE_TEMPLATE_DB), path_)) {
        std::fprintf(stderr, "cannot copy the template database\n%s",
                     qPrintable(firebirdEnvironment()));
        throw DatabaseError(
            QStringLiteral("The template database is missing: run the tests through ctest"));
    }
    // QFile::copy carries the template's permissions over, so a read-only template would otherwise
    // give a database that cannot be written.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    db_ = std::make_unique<Database>(name);
    fb::ConnectionParams params;
    // The server run attaches through the server over TCP/IP, with the run's password.
    const QString server = testServer();
    params.database = server.isEmpty() ? path_ : server + QLatin1Char(':') + path_;
    params.password = qEnvironmentVariable("FIRE_TEST_SERVER_PASSWORD");
    params.user = QStringLiteral("ORVANE");
    params.lockTimeoutSeconds = 10;
    db_->setParams(params);
    try {
        db_->open();
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "cannot attach the test database: %s\n%s", qPrintable(e.message()),
                     qPrintable(firebirdEnvironment()));
        throw;
    }
}

TestDatabase::~TestDatabase()
{
    // The connection goes before dir_ removes the file under it. Connections from attachAgain
    // belong to the caller and should be destroyed before this object.
    db_.reset();
}

std::unique_ptr<Database> TestDatabase::attachAgain(const QString& name,
                                                    int lockTimeoutSeconds) const
{
    auto other = std::make_unique<Database>(name);
    fb::ConnectionParams params = db_->params();
    params.lockTimeoutSeconds = lockTimeoutSeconds;
    other->setParams(params);
    other->open();
    return other;
}

void execOn(Database& db, const QString& sql)
{
    db.run([&](fb::TransactionHandle& t) { db.attachment().execute(t, sql); });
}

void TestDatabase::exec(const QString& sql)
{
    execOn(*db_, sql);
}

// Only the first column of the first row is read. No row at all gives an invalid QVariant, which
// isNull() reports just as it does a NULL.
QVariant TestDatabase::scalar(const QString& sql)
{
    QVariant value;
    db_->run([&](fb::TransactionHandle& t) {
        fb::Statement st(db_->attachment(), t, sql);
        st.open(t);
        if (st.fetch())
            value = st.value(0);
        st.close();
    });
    return value;
}

} // namespace fire::test
