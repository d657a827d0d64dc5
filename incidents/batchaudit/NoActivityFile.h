#pragma once

#include <QDate>
#include <QString>

namespace fire {

// The NFIRS file that reports a department without incidents in a period: a header line
// and the department's activity line.
class NoActivityFile {
public:
    // The setting that holds the 17-character header (under SOFTWARE\Orvane\Tessaly).
    static constexpr const char* registryKey = "SOFTWARE\\Orvane\\Tessaly";
    static constexpr const char* registryValue = "NoActivityHeader";

    // The installation's header; a neutral one of capitals and carets when none is set.
    static QString header();
    // FDID^state^yyyymmdd of the beginning^0000001^000^1000^^^5.0^
    static QString activityLine(const QString& fdid, const QString& state, const QDate& beginning);
    // Writes both lines, each ended by carriage return and line feed. False with the reason
    // when the file cannot be written.
    static bool write(const QString& fileName, const QString& fdid, const QString& state,
                      const QDate& beginning, QString* error);
};

} // namespace fire
