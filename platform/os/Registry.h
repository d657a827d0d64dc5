#pragma once

#include <memory>
#include <QString>
#include <QStringList>

class QSettings;

namespace fire {

// Registry keys and string values, kept in registry.ini in the settings folder so that
// every program of the suite sees the same ones. Paths use backslashes
// ("SOFTWARE\Orvane\Tessaly"); key paths and value names compare without regard to case.
// A path starting with a backslash, or any path while no key is open, is taken from the
// root key; otherwise it is relative to the open key.
class Registry {
public:
    enum RootKey { CurrentUser, LocalMachine };

    explicit Registry(RootKey root = CurrentUser);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    RootKey rootKey() const { return root_; }
    // Switching the root key closes the open key.
    void setRootKey(RootKey root);

    // Opens the key; a missing key is created when canCreate, otherwise the call fails.
    // A key exists while it holds a value, directly or in a subkey.
    bool openKey(const QString& path, bool canCreate);
    void closeKey();
    // The open key's path as it is stored, empty when none is open.
    QString currentPath() const;

    bool keyExists(const QString& path) const;
    bool valueExists(const QString& name) const;
    // Empty when the value is missing.
    QString readString(const QString& name) const;
    // Written to the file at once; throws std::runtime_error when the file cannot be written.
    void writeString(const QString& name, const QString& value);
    bool deleteValue(const QString& name);

private:
    QStringList absoluteSegments(const QString& path) const;
    QString storedKeyPath(const QStringList& segments) const;
    QString storedValueKey(const QString& name) const;
    bool hasKeysBelow(const QString& keyPath) const;
    void save();

    std::unique_ptr<QSettings> settings_;
    RootKey root_;
    QStringList openSegments_;
    bool keyOpen_ = false;
    // The open key (or the root) as QSettings names it, in the spelling the file uses.
    QString keyPath_;
};

} // namespace fire
