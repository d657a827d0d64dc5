/*
 * Gives access by section and key to an INI file on disk, leaving the format to IniDocument. Reads
 * go through load(); changes go through loadForWrite(), one edit and save(), with no document kept
 * from one call to the next. The number and boolean calls are built on the string calls.
 */
#include "platform/os/IniFile.h"

#include "platform/os/IniDocument.h"
#include "platform/os/LogCategories.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace fire {

IniFile::IniFile(const QString& fileName) : fileName_(fileName) {}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    // The default stands in only for a missing key; "Key=" gives an empty string.
    return load().value(section, key).value_or(defaultValue);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    IniDocument document = loadForWrite();
    document.setValue(section, key, value);
    save(document);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key reads as an empty string, which fails the conversion just as "12 kg" or a
    // number too large for int does.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default travels as 1 or 0 and comes back for a missing value or a text such as "yes"; a
    // stored 2 is true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeInteger(section, key, value ? 1 : 0);
}

bool IniFile::sectionExists(const QString& section) const
{
    return load().hasSection(section);
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return load().value(section, key).has_value();
}

QStringList IniFile::readSections() const
{
    return load().sections();
}

QStringList IniFile::readSection(const QString& section) const
{
    return load().keys(section);
}

QStringList IniFile::readSectionValues(const QString& section) const
{
    return load().entries(section);
}

void IniFile::addSection(const QString& section)
{
    IniDocument document = loadForWrite();
    // Saves only after a change, so a section that is already there does not cause the file to be
    // rewritten.
    if (document.addSection(section))
        save(document);
}

void IniFile::eraseSection(const QString& section)
{
    IniDocument document = loadForWrite();
    // Erasing a section that does not exist leaves the file untouched, and does not create a
    // missing one.
    if (document.removeSection(section))
        save(document);
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    IniDocument document = loadForWrite();
    if (document.removeKey(section, key))
        save(document);
}

QString IniFile::problem() const
{
    QString problem;
    load(&problem);
    return problem;
}

IniDocument IniFile::load(QString* problem) const
{
    QFile file(fileName_);
    // A missing file is no problem, which lets loadForWrite() go on and the first write create it.
    if (!file.exists())
        return {};
    QString why;
    IniDocument document;
    if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else
        document = IniDocument::fromBytes(file.readAll());
    if (why.isEmpty())
        why = document.problem();
    if (why.isEmpty())
        return document;
    // Both texts go into one arg() call, so a "%2" within the file name is not taken for a
    // placeholder.
    const QString text = QStringLiteral("%1 cannot be read: %2").arg(fileName_, why);
    qCWarning(lcSettings) << text;
    if (problem)
        *problem = text;
    return {};
}

IniDocument IniFile::loadForWrite() const
{
    QString problem;
    IniDocument document = load(&problem);
    // load() returns an empty document on failure as well. Without this test an edit would be
    // saved over the file's real content.
    if (!problem.isEmpty())
        throw std::runtime_error(
            (problem + QStringLiteral("; nothing was written to it.")).toStdString());
    return document;
}

void IniFile::save(const IniDocument& document)
{
    // Written beside the old file and renamed over it, so a reader never sees half a file.
    QSaveFile file(fileName_);
    // The order counts: commit() does the renaming and is reached only when opening and writing
    // succeeded. If a step fails, the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(document.toBytes()) < 0 || !file.commit())
        throw std::runtime_error(QStringLiteral("Unable to write to %1: %2")
                                     .arg(fileName_, file.errorString())
                                     .toStdString());
}

} // namespace fire
