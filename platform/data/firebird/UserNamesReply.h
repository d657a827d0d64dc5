#pragma once

#include <cstddef>
#include <QStringList>

namespace Firebird {
class IAttachment;
}

namespace fire::fb {

// The server's answer to the user-names information item: one name per attachment in the
// server's order, duplicates kept.
struct UserNamesReply {
    QStringList names;
    // The reply did not fit its buffer: names holds the ones that came complete.
    bool truncated = false;

    // Reads a reply: entries of tag, 2-byte length (low byte first) and a counted name,
    // then the end tag; any other tag, or a reply that stops early, counts as cut short.
    static UserNamesReply parse(const unsigned char* reply, std::size_t size);
    // Asks the server through the attachment; raises DatabaseError on a server error.
    static UserNamesReply ask(Firebird::IAttachment* attachment, std::size_t replySize = 64 * 1024);
};

} // namespace fire::fb
