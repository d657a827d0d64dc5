#pragma once

#include "platform/data/firebird/FbTypes.h"

#include <QString>
#include <QStringList>

namespace fire {

// Named connection definitions shared by every program of the suite (the old database
// engine's aliases): a driver and "NAME=value" parameters, kept in aliases.ini in the
// settings folder. "SERVER NAME" is the database path; the login comes from DatabaseLogin.
class DatabaseAlias {
public:
    static bool exists(const QString& alias);
    static void remove(const QString& alias);
    static void add(const QString& alias, const QString& driver, const QStringList& params);
    static QString driver(const QString& alias);
    // The parameters in the order they were added.
    static QStringList params(const QString& alias);
    static QString param(const QString& alias, const QString& name);
    // How to attach to the alias's database with the installation's login.
    static fb::ConnectionParams connectionParams(const QString& alias);

private:
    static QString fileName();
};

} // namespace fire
