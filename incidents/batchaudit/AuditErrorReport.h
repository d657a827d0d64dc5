#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace fire {

// The text report of a batch audit: one block per exposure that failed, lines ended by
// carriage return and line feed.
class AuditErrorReport {
public:
    struct Block {
        QString fdid;
        QString incidentNo;
        QString exposure;
        QString reportingPerson;
        QString officerInCharge;
        QStringList messages;
    };

    // Number, "Last, First M." and rank of a member of the approval row, trimmed; empty
    // for an incident without an approval row.
    static QString personText(const QString& personnelNo, const QString& first,
                              const QString& middle, const QString& last, const QString& rank);
    // The block's lines, the separator of 86 hyphens and the empty line after it.
    static QString blockText(const Block& block);

    explicit AuditErrorReport(const QString& fileName);

    QString fileName() const { return file_.fileName(); }
    // Creates the file empty (an existing one is emptied). False with the reason otherwise.
    bool create(QString* error);
    // Raises std::runtime_error when the block cannot be written.
    void write(const Block& block);
    void close();

private:
    QFile file_;
};

} // namespace fire
