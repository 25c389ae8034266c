/*
 * Hashes passwords with PBKDF2-HMAC-SHA256 built on QCryptographicHash and checks typed passwords
 * against stored values. hashPassword draws a 16-byte salt and writes the iterations, salt and
 * derived key into one dollar-separated text. passwordMatches splits that text, derives the key
 * again with the stored salt and count, and compares the two full texts byte by byte.
 */
#include "password.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace corvane::core {

namespace {

constexpr int kIterations = 120000;
constexpr int kBlock = 64;

QByteArray hmacSha256(const QByteArray &keyPadIn, const QByteArray &keyPadOut, const QByteArray &msg)
{
    QCryptographicHash inner(QCryptographicHash::Sha256);
    inner.addData(keyPadIn);
    inner.addData(msg);
    QCryptographicHash outer(QCryptographicHash::Sha256);
    outer.addData(keyPadOut);
    outer.addData(inner.result());
    return outer.result();
}

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // As HMAC requires, a key longer than the block is hashed first, then every key is zero-padded
    // to the 64-byte block.
    QByteArray key = password;
    if (key.size() > kBlock)
        key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    key.resize(kBlock, '\0');
    // The inner and outer pads are built once, so every iteration reuses them instead of working
    // from the key again.
    QByteArray ipad(kBlock, '\0'), opad(kBlock, '\0');
    for (int i = 0; i < kBlock; ++i) {
        ipad[i] = char(key[i] ^ 0x36);
        opad[i] = char(key[i] ^ 0x5c);
    }
    // One block of 32 bytes is all a SHA-256 derived key needs here.
    QByteArray u = hmacSha256(ipad, opad, salt + QByteArray("\x00\x00\x00\x01", 4));
    QByteArray t = u;
    // Each further HMAC takes the previous output as its message, and t collects the XOR of all of
    // them; an iteration count of 1 returns the first HMAC alone.
    for (int i = 1; i < iterations; ++i) {
        u = hmacSha256(ipad, opad, u);
        for (int j = 0; j < t.size(); ++j)
            t[j] = char(t[j] ^ u[j]);
    }
    return t;
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // The loop always runs over the whole length, collecting every difference in diff; only a size
    // mismatch returns early.
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray dk = pbkdf2(password.toUtf8(), salt, iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(dk.toBase64()));
}

QString hashPassword(const QString &password)
{
    QByteArray salt(16, '\0');
    // bounded(256) yields 0 to 255, so each salt byte can take any value.
    for (char &c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    return hashPassword(password, salt, kIterations);
}

bool isNoPassword(const QString &stored, bool rowExists)
{
    return !rowExists || stored == QLatin1String(kNoPasswordValue);
}

bool passwordMatches(const QString &typed, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // A text that does not split into exactly four parts with the tag first is compared as plain
    // text.
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return typed == stored;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // A count that is not a number, or is below 1, matches nothing.
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QString again = hashPassword(typed, salt, iterations);
    return constantTimeEquals(again.toLatin1(), stored.toLatin1());
}

} // namespace corvane::core
