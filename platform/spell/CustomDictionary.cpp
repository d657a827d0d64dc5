/*
 * Keeps a word list in memory and in a text file. load and add both pass words to remember, which
 * fills two sets: words_ as spelled and upper_ in capitals. accepts looks only at these sets, so a
 * dictionary made with a file name knows no words until load has run.
 */
#include "platform/spell/CustomDictionary.h"

#include "platform/os/Registry.h"
#include "platform/os/UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <stdexcept>

namespace fire {

namespace {

// A file edited by hand may lack the line feed after its last word.
bool needsLineFeed(const QString& fileName)
{
    // Only the last byte is read. A missing, unreadable or empty file needs no line feed, because
    // the first word then starts a line anyway.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    file.seek(file.size() - 1);
    char last = 0;
    return file.getChar(&last) && last != '\n';
}

} // namespace

QString CustomDictionary::configuredFileName()
{
    Registry registry(Registry::LocalMachine);
    // A missing key and an empty value are treated alike: both fall through to the default file.
    if (registry.openKey(QString::fromLatin1(registryKey), false)) {
        const QString configured = registry.readString(QString::fromLatin1(registryValue));
        if (!configured.isEmpty())
            return configured;
    }
    return UserDataFolder::path() + QStringLiteral("/Custom.vtc");
}

void CustomDictionary::load()
{
    // Cleared before the file is looked for, so loading again after the file has gone leaves an
    // empty list, not the old words.
    words_.clear();
    upper_.clear();
    if (fileName_.isEmpty() || !QFileInfo::exists(fileName_))
        return;
    QFile file(fileName_);
    if (!QFileInfo(fileName_).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot read the custom dictionary %1: %2")
                                     .arg(fileName_, file.errorString())
                                     .toStdString());
    QTextStream in(&file);
    while (!in.atEnd())
        remember(in.readLine().trimmed());
}

bool CustomDictionary::accepts(const QString& word) const
{
    if (word.isEmpty())
        return false;
    if (words_.contains(word))
        return true;
    // With "Paris" listed, "PARIS" passes here and "Paris" above, while "paris" is refused.
    if (word == word.toUpper() && upper_.contains(word))
        return true;
    // At the start of a sentence a listed lower-case word comes capitalised.
    const QString lowered = word.left(1).toLower() + word.mid(1);
    return lowered != word && words_.contains(lowered);
}

void CustomDictionary::add(const QString& word)
{
    const QString trimmed = word.trimmed();
    // A word already listed returns before the file is touched, so adding it twice writes one
    // line.
    if (trimmed.isEmpty() || words_.contains(trimmed))
        return;
    if (fileName_.isEmpty())
        throw std::runtime_error("No custom dictionary file is set.");
    const QFileInfo info(fileName_);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(
            QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()).toStdString());
    // Looked up before the file is opened for appending, as that handle is write-only. Without the
    // line feed, "alpha" and a new "beta" would join into "alphabeta".
    const bool lineFeedFirst = needsLineFeed(fileName_);
    QFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot write the custom dictionary %1: %2")
                                     .arg(fileName_, file.errorString())
                                     .toStdString());
    QTextStream out(&file);
    if (lineFeedFirst)
        out << '\n';
    out << trimmed << '\n';
    // The stream buffers its text, so a failed write may show only after flushing; hence the
    // status is tested afterwards.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.flush())
        throw std::runtime_error(QStringLiteral("Cannot write the custom dictionary %1: %2")
                                     .arg(fileName_, file.errorString())
                                     .toStdString());
    // Remembered last, so that a word whose write failed is not accepted as if it were saved.
    remember(trimmed);
}

void CustomDictionary::remember(const QString& word)
{
    if (word.isEmpty())
        return;
    words_.insert(word);
    upper_.insert(word.toUpper());
}

} // namespace fire
