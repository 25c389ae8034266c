#pragma once

#include <QString>

namespace corvane::core {

// The Windows Sockets error numbers the e-mail log speaks in: users and their
// providers know them ("10061" is a refused connection on every help page).

struct WinsockError
{
    QString name;        // "WSAECONNREFUSED"; empty for a number not in the table
    QString description; // "Connection refused"; "Unknown Error" for such a number
};
WinsockError winsockError(int number);

// "WinSock error 10061, WSAECONNREFUSED: Connection refused" and a line break.
QString winsockLogLine(int number);

// The WinSock number of a POSIX socket error (errno): ECONNREFUSED gives 10061.
// 0 when the error has no WinSock counterpart.
int winsockFromErrno(int error);

// The numbers of the failures the mail client meets most.
inline constexpr int kWsaTimedOut = 10060;
inline constexpr int kWsaConnRefused = 10061;
inline constexpr int kWsaConnReset = 10054;
inline constexpr int kWsaHostUnreach = 10065;
inline constexpr int kWsaNetUnreach = 10051;
inline constexpr int kWsaHostNotFound = 11001;
inline constexpr int kWsaTryAgain = 11002;

} // namespace corvane::core
