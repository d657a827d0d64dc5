#pragma once

#include <QString>

namespace fire {

// A hash that no typed password matches. A login name that is not found is checked against
// it, so refusing an unknown name takes as long as refusing a wrong password.
class DecoyPasswordHash {
public:
    // Starts making the hash in the background; making it costs as much as one check.
    static void prepare();
    // The hash, made now when prepare() was not called.
    static QString text();
};

} // namespace fire
