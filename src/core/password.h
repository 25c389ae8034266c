#pragma once

#include <QString>

namespace corvane::core {

// The stored value that means "no password is set".
inline constexpr const char *kNoPasswordValue = "K904K";

// A salted PBKDF2-HMAC-SHA256 hash of a password, as one text:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
QString hashPassword(const QString &password);
QString hashPassword(const QString &password, const QByteArray &salt, int iterations);

// True when `stored` (as read from PASSWORD.PASW) means that no password is set:
// the no-password value or a missing row (null).
bool isNoPassword(const QString &stored, bool rowExists);

// Compares a typed password with the stored value, exactly (case counts). A value
// that is not a hash is compared as it stands, so a database written before hashing
// still lets its owner in.
bool passwordMatches(const QString &typed, const QString &stored);

} // namespace corvane::core
