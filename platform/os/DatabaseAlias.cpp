/*
 * Keeps each alias as one section of an INI file, with the driver under a key of its own beside
 * the parameters. Each call goes to the file through a new IniFile, so nothing is held between
 * calls.
 */
#include "platform/os/DatabaseAlias.h"

#include "platform/os/DatabaseLogin.h"
#include "platform/os/IniFile.h"
#include "platform/os/SettingsFolder.h"

namespace fire {

namespace {

const QString driverKey = QStringLiteral("DRIVER");

} // namespace

QString DatabaseAlias::fileName()
{
    // IniFile needs the folder to exist before it can write.
    SettingsFolder::ensure();
    return SettingsFolder::filePath(QStringLiteral("aliases.ini"));
}

bool DatabaseAlias::exists(const QString& alias)
{
    return IniFile(fileName()).sectionExists(alias);
}

void DatabaseAlias::remove(const QString& alias)
{
    IniFile(fileName()).eraseSection(alias);
}

void DatabaseAlias::add(const QString& alias, const QString& driver, const QStringList& params)
{
    IniFile ini(fileName());
    // Clears the old definition first, or parameters that the new one lacks would stay behind.
    ini.eraseSection(alias);
    ini.writeString(alias, driverKey, driver);
    for (const QString& p : params) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        // A name is required: "=x" and "x" are skipped, while "A=b=c" stores "b=c" under A.
        if (eq > 0)
            ini.writeString(alias, p.left(eq), p.mid(eq + 1));
    }
}

QString DatabaseAlias::driver(const QString& alias)
{
    return IniFile(fileName()).readString(alias, driverKey);
}

QStringList DatabaseAlias::params(const QString& alias)
{
    QStringList out;
    // The '=' in the prefix keeps a parameter whose name merely begins with the driver key.
    for (const QString& line : IniFile(fileName()).readSectionValues(alias))
        if (!line.startsWith(driverKey + QLatin1Char('='), Qt::CaseInsensitive))
            out << line;
    return out;
}

QString DatabaseAlias::param(const QString& alias, const QString& name)
{
    return IniFile(fileName()).readString(alias, name);
}

fb::ConnectionParams DatabaseAlias::connectionParams(const QString& alias)
{
    const DatabaseLogin login = DatabaseLogin::load();
    fb::ConnectionParams params;
    params.database = param(alias, QStringLiteral("SERVER NAME"));
    login.applyTo(params);
    return params;
}

} // namespace fire
