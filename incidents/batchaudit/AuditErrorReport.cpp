/*
 * Writes audit errors to a text file, one block per incident exposure. create() must succeed
 * first, then write() adds blocks in the order of the calls, and close() ends the file. Layout is
 * kept apart in blockText and personText, which touch no file. A failed open is returned as false,
 * but a failed write throws.
 */
#include "incidents/batchaudit/AuditErrorReport.h"

#include "core/util/TextHelpers.h"

#include <stdexcept>

namespace fire {

namespace {

const QString lineEnd = QStringLiteral("\r\n");

QString bracketed(const QString& label, const QString& value)
{
    // Every bracket group is followed by one blank, the last of the line too.
    return label + QStringLiteral("[") + value + QStringLiteral("] ");
}

} // namespace

QString AuditErrorReport::personText(const QString& personnelNo, const QString& first,
                                     const QString& middle, const QString& last,
                                     const QString& rank)
{
    // Trimming drops the outer blanks left by a missing number or rank; the rank label stays even
    // when the rank is empty.
    return (personnelNo + QLatin1Char(' ') + FormatPersonName(first, middle, last) +
            QLatin1Char(' ') + QStringLiteral("RANK : ") + rank)
        .trimmed();
}

QString AuditErrorReport::blockText(const Block& block)
{
    QString text = bracketed(QStringLiteral("FDID# : "), block.fdid) +
                   bracketed(QStringLiteral("Incident# : "), block.incidentNo) +
                   bracketed(QStringLiteral("Exposure  : "), block.exposure) + lineEnd;
    text += bracketed(QStringLiteral("Reporting Person : "), block.reportingPerson) + lineEnd;
    text += bracketed(QStringLiteral("Officer In Charge: "), block.officerInCharge) + lineEnd;
    // With no messages the block still says 0 and closes with its rule.
    text += QStringLiteral("Listing ") + QString::number(block.messages.size()) +
            QStringLiteral(" validation errors:") + lineEnd;
    for (const QString& message : block.messages)
        text += message + lineEnd;
    text += QString(86, QLatin1Char('-')) + lineEnd + lineEnd;
    return text;
}

AuditErrorReport::AuditErrorReport(const QString& fileName) : file_(fileName) {}

bool AuditErrorReport::create(QString* error)
{
    // Truncate discards an earlier report of the same name. Text mode is left off, so the "\r\n"
    // line ends reach the file unchanged.
    if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    // The caller may pass null when it does not need the reason.
    if (error)
        *error = file_.errorString();
    return false;
}

void AuditErrorReport::write(const Block& block)
{
    const QByteArray bytes = blockText(block).toUtf8();
    // The count is compared in UTF-8 bytes, not characters. A failed write returns -1, so it
    // throws here too, as does writing before create().
    if (file_.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2")
                                     .arg(file_.fileName(), file_.errorString())
                                     .toStdString());
}

void AuditErrorReport::close()
{
    file_.close();
}

} // namespace fire
