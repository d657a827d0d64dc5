#pragma once

#include "platform/data/Database.h"

#include <functional>
#include <QObject>
#include <QString>

namespace fire {

// The database session of the programs: finds where the database lives (settings, then
// DataReg.ini, then the user), rebuilds the alias from that location, proves it by reading
// the database version, and records the data source the report engine uses.
class TOrvSession : public QObject {
    Q_OBJECT

public:
    explicit TOrvSession(QObject* parent = nullptr);

    QString Alias = fireDatabase;
    QString AppName = QStringLiteral("Tessaly");
    QString DataBaseName = QStringLiteral("ALIAS");
    QString DataFile = QStringLiteral("Fire.GDB");
    QString DataSource = QStringLiteral("FireDataSource");

    bool Connect();
    void BuildAlias();
    bool ReadDatabaseVersion();
    QString GetVersion();
    void RegisterDataSource();

    QString ReadSetting(const QString& name) const;
    void WriteSetting(const QString& name, const QString& value);
    QString ReadDataRegValue(const QString& folder, const QString& key) const;
    bool LoadFromRegistry();
    bool LoadFromDataRegIni();
    bool AskDatabaseLocation();
    bool AskNetworkType();
    bool ReadProtocol();
    void SaveProtocol();

    // The database path built from the server, protocol, folder and file.
    QString DatabasePath();

    QString ServerName;
    QString DataDir;
    int Protocol = 0;
    QString DatabaseVersion;
    bool Connected = false;
    // Why the last version read failed, as the location dialog shows it; empty after a
    // successful read and before the first one.
    QString LastFailure;

    // The registry key of the application's settings.
    QString SettingsKey() const { return QStringLiteral("SOFTWARE\\Orvane\\") + AppName; }

private:
    QString ServerPrefix();
    QString FailureText(const QString& path, const QString& databaseMessage) const;
};

} // namespace fire
