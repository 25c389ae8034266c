#pragma once

#include "database.h"

#include <QSqlDatabase>
#include <QString>

namespace corvane::data {

// A transaction of our own, unless the caller holds one: then the writes join the
// caller's, who commits or rolls back. A BEGIN that fails on its own is a failure,
// never a reason to write without a transaction.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase &db)
        : m_db(db), m_own(!dialect::inTransaction(db)), m_begun(!m_own || db.transaction())
    {
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    // False when no transaction could be opened: nothing may be written.
    bool begun() const { return m_begun; }
    ~Transaction()
    {
        if (m_own && !m_done)
            m_db.rollback();
    }
    // Commits when the writes went well; otherwise rolls back what is ours. A joined
    // transaction is left to its owner, who learns of the failure from the result.
    bool finish(bool ok, QString *error)
    {
        m_done = true;
        if (!m_own)
            return ok;
        if (ok && m_db.commit())
            return true;
        if (ok && error)
            *error = errorText(m_db.lastError());
        m_db.rollback();
        return false;
    }

private:
    QSqlDatabase &m_db;
    bool m_own;
    bool m_begun;
    bool m_done = false;
};

} // namespace corvane::data
