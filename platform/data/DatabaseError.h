#pragma once

#include <QString>
#include <stdexcept>

namespace fire {

// A failure reported by the database or by the data layer on its behalf. The text is
// what the user sees in the error box: the server's own message where there is one.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, int sqlCode = 0, long gdsCode = 0);

    QString message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }

    // True for a lock conflict or an update conflict with another user's transaction.
    bool isLockConflict() const;
    // True for a unique or primary key violation.
    bool isUniqueViolation() const;

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
};

} // namespace fire
