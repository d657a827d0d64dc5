#pragma once

#include <QString>

namespace fire {

// Salted password hashes (libsodium's Argon2id string format, the salt inside the text).
// User passwords and item passwords both go through here; the text fits 128 characters.
class PasswordHash {
public:
    static QString hash(const QString& password);
    // True when the password hashes to the stored text; false for an empty or foreign text.
    static bool verify(const QString& stored, const QString& password);
    // Test programs hash at libsodium's least cost so that their many logins stay quick; the
    // program never calls it. A stored hash carries its own cost, so verifying is unaffected.
    static void useLeastCost();
};

} // namespace fire
