#pragma once

#include <firebird/Interface.h>
#include <QString>

namespace fire::fb {

Firebird::IMaster* master();

// One status vector for one client call sequence; check() turns an error into DatabaseError.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
    bool failed() const;
    // The formatted error, empty when the calls succeeded.
    QString text();
    void check();

private:
    Firebird::CheckStatusWrapper wrapper_;
};

} // namespace fire::fb
