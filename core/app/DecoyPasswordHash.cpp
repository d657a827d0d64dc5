/*
 * Makes one random hash per process on a background thread and shares it through a future, so
 * prepare and text meet the same value in whichever order they are called.
 */
#include "core/app/DecoyPasswordHash.h"

#include "platform/crypto/PasswordHash.h"

#include <future>
#include <mutex>
#include <QRandomGenerator>

namespace fire {

namespace {

std::mutex guard;
std::shared_future<QString> pending;

QString makeDecoy()
{
    // A random text nobody knows, hashed the way every stored password is.
    quint64 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString secret;
    for (const quint64 word : words)
        secret += QString::number(word, 16);
    return PasswordHash::hash(secret);
}

std::shared_future<QString> decoy()
{
    // Keeps two first callers from each starting a hash of their own.
    const std::lock_guard<std::mutex> lock(guard);
    if (!pending.valid())
        pending = std::async(std::launch::async, makeDecoy).share();
    return pending;
}

} // namespace

void DecoyPasswordHash::prepare()
{
    decoy();
}

QString DecoyPasswordHash::text()
{
    // Blocks until the background work is done.
    return decoy().get();
}

} // namespace fire
