/*
 * Reads the list of released scripts into a map from script name to hash, and hashes script files
 * for comparison with it. Both sides give the hash in lower-case hexadecimal, so callers can
 * compare them as plain strings.
 */
#include "tools/schemawright/ReleasedScripts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace fire {

namespace {

[[noreturn]] void unreadable(const QString& path, const QString& why)
{
    throw std::runtime_error(
        QStringLiteral("The list of released update scripts %1 cannot be read: %2")
            .arg(path, why)
            .toStdString());
}

} // namespace

ReleasedScripts ReleasedScripts::parse(const QString& text)
{
    // As sha256sum writes it: the hash, a blank, a blank or "*" (binary), the name.
    static const QRegularExpression line(QStringLiteral("^([0-9a-fA-F]{64}) [ *](.+)$"));
    ReleasedScripts released;
    int number = 0;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Blank lines are counted as well, so the number in the message is the line's place in the
        // file.
        ++number;
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty())
            continue;
        const auto match = line.match(trimmed);
        if (!match.hasMatch())
            throw std::runtime_error(QStringLiteral("line %1 is not a SHA-256 and a script name")
                                         .arg(number)
                                         .toStdString());
        // A script listed twice keeps the hash of its later line.
        released.sha256_.insert(match.captured(2).trimmed(), match.captured(1).toLower());
    }
    return released;
}

ReleasedScripts ReleasedScripts::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        unreadable(path, file.errorString());
    try {
        // The parser knows only the line number; the handler below adds the file's path to its
        // message.
        return parse(QString::fromUtf8(file.readAll()));
    } catch (const std::runtime_error& e) {
        unreadable(path, QString::fromUtf8(e.what()));
    }
}

QString ReleasedScripts::sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read the script %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file is opened without text translation, so the same script with other line endings
    // gives another hash.
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace fire
