#pragma once

#include "platform/data/Database.h"

#include <memory>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace fire::test {

// A settings folder of the test's own: FIRE_CONFIG points at it while the object lives.
class TestSettings {
public:
    TestSettings();
    ~TestSettings();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_;
};

// A fresh copy of the template database (made once per test run from db/), opened as
// the named connection "FIRE": by the embedded engine, or, when FIRE_TEST_SERVER names a
// Firebird server ("127.0.0.1/3051"), through that server with the login ORVANE and the
// password FIRE_TEST_SERVER_PASSWORD (scripts/server-tests starts one).
class TestDatabase {
public:
    explicit TestDatabase(const QString& name = QStringLiteral("FIRE"));
    ~TestDatabase();

    Database& db() { return *db_; }
    QString path() const { return path_; }
    // A second, separate attachment to the same file under another name.
    std::unique_ptr<Database> attachAgain(const QString& name, int lockTimeoutSeconds = 10) const;

    // Convenience for tests: runs SQL in its own committed transaction.
    void exec(const QString& sql);
    QVariant scalar(const QString& sql);

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Database> db_;
};

// Runs SQL on db in its own committed transaction: on a second attachment, what another
// workstation saves.
void execOn(Database& db, const QString& sql);

// The rows a SELECT reads, each as "a|b|c" with NULL as "null", for comparisons; params
// fill the statement's named parameters.
QStringList rowsAsText(Database& db, const QString& sql, const QVariantMap& params = {},
                       QChar separator = QLatin1Char('|'),
                       const QString& nullText = QStringLiteral("null"));

// The server the test databases are reached through; empty for the embedded engine.
QString testServer();

// The Firebird environment and the reason, for a database test that cannot start.
QString firebirdEnvironment();

} // namespace fire::test
