#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace fire {

// A failure reported by the database or by the data layer on its behalf. The text is
// what the user sees in the error box: the server's own message where there is one.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, int sqlCode = 0, long gdsCode = 0);
    // Every error code of the server's status, the first one (gdsCode) included.
    DatabaseError(const QString& message, int sqlCode, std::vector<long> gdsCodes);

    // Ours for a number that does not fit its column or type, coded as the server's own.
    static DatabaseError arithmeticOverflow(const QString& detail);
    // Ours for a text longer than its parameter can carry, coded as the server's own.
    static DatabaseError stringTruncation(const QString& detail);

    QString message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCodes_.empty() ? 0 : gdsCodes_.front(); }
    const std::vector<long>& gdsCodes() const { return gdsCodes_; }
    bool hasGdsCode(long code) const;

    // True for a lock conflict or an update conflict with another user's transaction.
    bool isLockConflict() const;
    // True for a unique or primary key violation.
    bool isUniqueViolation() const;
    // True for a row another table's foreign key still names (or a key naming no row).
    bool isForeignKeyViolation() const;

private:
    QString message_;
    int sqlCode_;
    std::vector<long> gdsCodes_;
};

} // namespace fire
