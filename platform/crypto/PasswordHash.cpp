/*
 * Hashes and verifies passwords through libsodium, starting the library before either. A
 * process-wide flag picks the cost of new hashes.
 */
#include "platform/crypto/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace fire {

namespace {

void ensureSodium()
{
    // The static initializer runs once. sodium_init answers 0 on the first start, 1 when already
    // started and a negative number on failure, so only a value below 0 is refused.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("The password library could not start");
}

bool leastCost = false;

} // namespace

void PasswordHash::useLeastCost()
{
    leastCost = true;
}

QString PasswordHash::hash(const QString& password)
{
    ensureSodium();
    // verify must encode the same way: another encoding here would make non-ASCII passwords fail
    // against their stored hashes.
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(
            out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
            leastCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            leastCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Not enough memory to hash the password");
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& stored, const QString& password)
{
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    // crypto_pwhash_STRBYTES counts the terminating null, so a text of that length or more cannot
    // be a hash of this format.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

} // namespace fire
