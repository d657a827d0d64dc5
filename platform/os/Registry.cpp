/*
 * Keeps registry-style keys and string values in an INI file, where a value's full name is its
 * root, its key segments and its own name joined by slashes. The open key is held both as segments
 * and as the stored path, which serve as the base for relative paths and for value names. Lookups
 * search the file's list of names without regard to case, and the spelling found there is then
 * used for reading and writing. Changes are saved at once, and openKey() rereads the file.
 */
#include "platform/os/Registry.h"

#include "platform/os/SettingsFolder.h"

#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace fire {

namespace {

QString rootName(Registry::RootKey root)
{
    return root == Registry::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                          : QStringLiteral("HKEY_CURRENT_USER");
}

QString registryFile()
{
    const QString path = SettingsFolder::filePath(QStringLiteral("registry.ini"));
    SettingsFolder::ensure();
    // Created here, owner-only, before QSettings first writes it; later saves keep the mode.
    // A file made earlier with a wider mode is narrowed.
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        SettingsFolder::makeFilePrivate(path);
    }
    return path;
}

// True when the key lies below the prefix, not when it merely begins with the same letters:
// "A/SOFTWARE/x" lies below "A/SOFTWARE" but not below "A/SOFT".
bool startsWithSegment(const QString& key, const QString& prefix)
{
    return key.size() > prefix.size() && key.at(prefix.size()) == '/' &&
           key.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

Registry::Registry(RootKey root)
    : settings_(std::make_unique<QSettings>(registryFile(), QSettings::IniFormat)), root_(root),
      keyPath_(rootName(root))
{
}

// Defined where QSettings is a complete type, which the unique_ptr needs in order to delete it.
Registry::~Registry() = default;

void Registry::setRootKey(RootKey root)
{
    root_ = root;
    closeKey();
}

bool Registry::openKey(const QString& path, bool canCreate)
{
    // Picks up what another program has written since this one last looked.
    settings_->sync();
    const QStringList segments = absoluteSegments(path);
    const QString keyPath = storedKeyPath(segments);
    // No segments means the root key itself, which counts as present even in an empty file.
    // Nothing is written for a created key: it appears in the file with its first value.
    if (!segments.isEmpty() && !hasKeysBelow(keyPath)) {
        if (!canCreate || !SettingsFolder::ensure())
            return false;
    }
    openSegments_ = segments;
    keyOpen_ = true;
    keyPath_ = keyPath;
    return true;
}

void Registry::closeKey()
{
    openSegments_.clear();
    keyOpen_ = false;
    keyPath_ = rootName(root_);
}

QString Registry::currentPath() const
{
    if (!keyOpen_)
        return {};
    // Drops the root name and turns the slashes: "HKEY_CURRENT_USER/SOFTWARE/Orvane" becomes
    // "SOFTWARE\Orvane".
    return keyPath_.section('/', 1).replace('/', '\\');
}

bool Registry::keyExists(const QString& path) const
{
    const QStringList segments = absoluteSegments(path);
    return segments.isEmpty() || hasKeysBelow(storedKeyPath(segments));
}

bool Registry::valueExists(const QString& name) const
{
    return !storedValueKey(name).isEmpty();
}

QString Registry::readString(const QString& name) const
{
    const QString key = storedValueKey(name);
    if (key.isEmpty())
        return {};
    const QVariant value = settings_->value(key);
    // A hand-edited value with unquoted commas comes back from QSettings as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void Registry::writeString(const QString& name, const QString& value)
{
    QString key = storedValueKey(name);
    if (key.isEmpty())
        key = keyPath_ + '/' + name;
    settings_->setValue(key, value);
    save();
}

bool Registry::deleteValue(const QString& name)
{
    const QString key = storedValueKey(name);
    if (key.isEmpty())
        return false;
    // QSettings::remove also drops everything below the name, but a subkey of the same
    // name is not part of the value.
    QList<std::pair<QString, QVariant>> subkeyValues;
    const QStringList keys = settings_->allKeys();
    for (const QString& other : keys) {
        if (startsWithSegment(other, key))
            subkeyValues.append({other, settings_->value(other)});
    }
    // The values below were copied first and go back after the removal, all ahead of the one
    // save().
    settings_->remove(key);
    for (const auto& [other, value] : subkeyValues)
        settings_->setValue(other, value);
    save();
    return true;
}

// With "SOFTWARE\Orvane" open, "Tessaly" gives three segments and "\Tessaly" just one. Leading and
// doubled separators leave no empty segments.
QStringList Registry::absoluteSegments(const QString& path) const
{
    const bool fromRoot = path.startsWith('\\') || path.startsWith('/') || !keyOpen_;
    QStringList segments = fromRoot ? QStringList() : openSegments_;
    segments << QString(path).replace('/', '\\').split('\\', Qt::SkipEmptyParts);
    return segments;
}

// Each segment takes the spelling the file already uses, so a key written as "Tessaly"
// and opened as "TESSALY" stays one section of the file.
QString Registry::storedKeyPath(const QStringList& segments) const
{
    const QStringList keys = settings_->allKeys();
    QString resolved = rootName(root_);
    for (const QString& segment : segments) {
        const QString wanted = resolved + '/' + segment;
        QString spelled = segment;
        for (const QString& key : keys) {
            if (startsWithSegment(key, wanted)) {
                // The match ignores case but not length, so the stored spelling is as long as the
                // segment; the 1 skips the slash. A segment the file does not hold keeps the
                // caller's spelling.
                spelled = key.mid(resolved.size() + 1, segment.size());
                break;
            }
        }
        resolved += '/' + spelled;
    }
    return resolved;
}

// Gives the full name as the file spells it. An empty result means "not there", which the callers
// test for, and an empty name gives the same.
QString Registry::storedValueKey(const QString& name) const
{
    if (name.isEmpty())
        return {};
    const QString wanted = keyPath_ + '/' + name;
    const QStringList keys = settings_->allKeys();
    for (const QString& key : keys) {
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return key;
    }
    return {};
}

bool Registry::hasKeysBelow(const QString& keyPath) const
{
    const QStringList keys = settings_->allKeys();
    for (const QString& key : keys) {
        if (startsWithSegment(key, keyPath))
            return true;
    }
    return false;
}

void Registry::save()
{
    // setValue() and remove() report no failure themselves; it shows in the status once sync() has
    // tried to write.
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("Failed to write the settings file %1")
                                     .arg(settings_->fileName())
                                     .toStdString());
}

} // namespace fire
