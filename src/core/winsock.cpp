/*
 * Turns Winsock error numbers into names, descriptions and log lines from a fixed table. It also
 * maps POSIX errno values onto those numbers so socket failures can be reported the same way.
 * winsockLogLine builds on winsockError, and a winsockFromErrno result can be passed to either.
 */
#include "winsock.h"

#include <cerrno>
#include <iterator>

namespace corvane::core {

namespace {

struct Entry
{
    // The Winsock error number that the lookup matches.
    int number;
    const char *name;
    const char *description;
};

// Searched linearly by number. The 11004 entry carries two names in one string.
const Entry kErrors[] = {
    {10000, "WSABASEERR", "No Error"},
    {10004, "WSAEINTR", "Interrupted system call"},
    {10009, "WSAEBADF", "Bad file number"},
    {10013, "WSAEACCES", "Permission denied"},
    {10014, "WSAEFAULT", "Bad address"},
    {10022, "WSAEINVAL", "Invalid argument"},
    {10024, "WSAEMFILE", "Too many open files"},
    {10035, "WSAEWOULDBLOCK", "Operation would block"},
    {10036, "WSAEINPROGRESS", "Operation now in progress"},
    {10037, "WSAEALREADY", "Operation already in progress"},
    {10038, "WSAENOTSOCK", "Socket operation on non-socket"},
    {10039, "WSAEDESTADDRREQ", "Destination address required"},
    {10040, "WSAEMSGSIZE", "Message too long"},
    {10041, "WSAEPROTOTYPE", "Protocol wrong type for socket"},
    {10042, "WSAENOPROTOOPT", "Bad protocol option"},
    {10043, "WSAEPROTONOSUPPORT", "Protocol not supported"},
    {10044, "WSAESOCKTNOSUPPORT", "Socket type not supported"},
    {10045, "WSAEOPNOTSUPP", "Operation not supported on socket"},
    {10046, "WSAEPFNOSUPPORT", "Protocol family not supported"},
    {10047, "WSAEAFNOSUPPORT", "Address family not supported by protocol family"},
    {10048, "WSAEADDRINUSE", "Address already in use"},
    {10049, "WSAEADDRNOTAVAIL", "Cannot assign requested address"},
    {10050, "WSAENETDOWN", "Network is down"},
    {10051, "WSAENETUNREACH", "Network is unreachable"},
    {10052, "WSAENETRESET", "Network dropped connection on reset"},
    {10053, "WSAECONNABORTED", "Software caused connection abort"},
    {10054, "WSAECONNRESET", "Connection reset by peer"},
    {10055, "WSAENOBUFS", "No buffer space available"},
    {10056, "WSAEISCONN", "Socket is already connected"},
    {10057, "WSAENOTCONN", "Socket is not connected"},
    {10058, "WSAESHUTDOWN", "Cannot send after socket shutdown"},
    {10059, "WSAETOOMANYREFS", "Too many references"},
    {10060, "WSAETIMEDOUT", "Connection timed out"},
    {10061, "WSAECONNREFUSED", "Connection refused"},
    {10062, "WSAELOOP", "Too many levels of symbolic links"},
    {10063, "WSAENAMETOOLONG", "Name too long"},
    {10064, "WSAEHOSTDOWN", "Host is down"},
    {10065, "WSAEHOSTUNREACH", "No route to host"},
    {10066, "WSAENOTEMPTY", "Directory not empty"},
    {10067, "WSAEPROCLIM", "Too many processes"},
    {10068, "WSAEUSERS", "Too many users"},
    {10069, "WSAEDQUOT", "Disk quota exceeded"},
    {10070, "WSAESTALE", "Stale file handle"},
    {10071, "WSAEREMOTE", "Too many levels of remote in path"},
    {10091, "WSASYSNOTREADY", "Network subsystem is unavailable"},
    {10092, "WSAVERNOTSUPPORTED", "Windows Sockets version out of range"},
    {10093, "WSANOTINITIALISED", "Windows Sockets not yet initialised"},
    {11001, "WSAHOST_NOT_FOUND", "Host not found"},
    {11002, "WSATRY_AGAIN", "Non-authoritative host not found"},
    {11003, "WSANO_RECOVERY", "Non-recoverable name server error"},
    {11004, "WSANO_DATA or WSANO_ADDRESS",
     "Valid name, no data record of requested type *OR* No address, look for MX record"},
};

} // namespace

WinsockError winsockError(int number)
{
    // The first entry with an equal number wins.
    for (const Entry &e : kErrors)
        if (e.number == number)
            return {QString::fromLatin1(e.name), QString::fromLatin1(e.description)};
    // An unknown number gets an empty name, not the number itself.
    return {QString(), QStringLiteral("Unknown Error")};
}

QString winsockLogLine(int number)
{
    const WinsockError e = winsockError(number);
    // Example: 10061 gives "WinSock error 10061, WSAECONNREFUSED: Connection refused" with a
    // trailing newline; an unknown number leaves the text between the comma and the colon empty.
    return QStringLiteral("WinSock error %1, %2: %3\n").arg(number).arg(e.name, e.description);
}

int winsockFromErrno(int error)
{
    struct Pair
    {
        int posix;
        int winsock;
    };
    // Built once. Both EPIPE and ESHUTDOWN map to 10058. Some table numbers, such as 10044 and
    // 10046, have no errno mapped to them.
    static const Pair pairs[] = {
        {EINTR, 10004},        {EBADF, 10009},       {EACCES, 10013},          {EFAULT, 10014},
        {EINVAL, 10022},       {EMFILE, 10024},      {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},
        {EALREADY, 10037},     {ENOTSOCK, 10038},    {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},
        {EPROTOTYPE, 10041},   {ENOPROTOOPT, 10042}, {EPROTONOSUPPORT, 10043}, {EOPNOTSUPP, 10045},
        {EAFNOSUPPORT, 10047}, {EADDRINUSE, 10048},  {EADDRNOTAVAIL, 10049},   {ENETDOWN, 10050},
        {ENETUNREACH, 10051},  {ENETRESET, 10052},   {ECONNABORTED, 10053},    {ECONNRESET, 10054},
        {ENOBUFS, 10055},      {EISCONN, 10056},     {ENOTCONN, 10057},        {EPIPE, 10058},
        {ESHUTDOWN, 10058},    {ETIMEDOUT, 10060},   {ECONNREFUSED, 10061},    {ELOOP, 10062},
        {ENAMETOOLONG, 10063}, {EHOSTDOWN, 10064},   {EHOSTUNREACH, 10065},
    };
    for (const Pair &p : pairs)
        if (p.posix == error)
            return p.winsock;
    // An unmapped errno gives 0, which has no entry in the table, so winsockError reports "Unknown
    // Error" for it.
    return 0;
}

} // namespace corvane::core
