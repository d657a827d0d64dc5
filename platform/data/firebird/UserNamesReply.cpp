/*
 * Asks the server through an attachment for the names of its users and turns the byte reply into a
 * list. ask() makes the call, lets Status raise any server error and hands the whole buffer to
 * parse(), which works on bytes alone.
 */
#include "platform/data/firebird/UserNamesReply.h"

#include "platform/data/firebird/Status.h"

#include <algorithm>
#include <ibase.h>
#include <vector>

namespace fire::fb {

UserNamesReply UserNamesReply::parse(const unsigned char* reply, std::size_t size)
{
    UserNamesReply result;
    std::size_t pos = 0;
    while (pos + 3 <= size && reply[pos] == isc_info_user_names) {
        // Bytes 0x05 and 0x01 give 5 + 256 = 261.
        const unsigned length = reply[pos + 1] | (reply[pos + 2] << 8);
        const std::size_t start = pos + 3;
        if (start + length > size) {
            pos = size; // the entry runs past the reply
            break;
        }
        // The entry's first byte counts the name. An empty entry has no such byte, and length - 1
        // would wrap around.
        if (length > 0) {
            const unsigned nameLength = reply[start];
            result.names << QString::fromUtf8(
                reinterpret_cast<const char*>(&reply[start + 1]),
                static_cast<qsizetype>(std::min(nameLength, length - 1)));
        }
        pos = start + length;
    }
    // The bounds test comes first, so reply[pos] is read only inside the reply.
    result.truncated = pos >= size || reply[pos] != isc_info_end;
    return result;
}

UserNamesReply UserNamesReply::ask(Firebird::IAttachment* attachment, std::size_t replySize)
{
    const unsigned char items[] = {isc_info_user_names, isc_info_end};
    std::vector<unsigned char> buffer(replySize);
    Status s;
    attachment->getInfo(&s, sizeof items, items, static_cast<unsigned>(buffer.size()),
                        buffer.data());
    s.check();
    return parse(buffer.data(), buffer.size());
}

} // namespace fire::fb
