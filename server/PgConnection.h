#pragma once
// libpq as the PostgreSQL store uses it: a connection with its prepared statements, parameters as
// text, and a transaction on a pooled connection. Only the PostgreSQL back end includes this.
#include "server/ConnectionPool.h"
#include "server/ServerLog.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mg::server {

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

using Param = std::optional<std::string>;

inline Param P(int64_t v) { return std::to_string(v); }
inline Param P(std::string_view v) { return std::string(v); }
inline Param P(const std::optional<int32_t>& v) { return v ? Param(std::to_string(*v)) : std::nullopt; }

inline int64_t IntAt(const PGresult* r, int row, int column)
{
    return std::strtoll(PQgetvalue(r, row, column), nullptr, 10);
}

// One libpq connection with the statements it has prepared.
class PgConnection {
public:
    PgConnection(PGconn* conn, ServerLog& log) : m_Conn(conn), m_Log(log) {}
    ~PgConnection() { PQfinish(m_Conn); }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool Broken() const { return PQstatus(m_Conn) != CONNECTION_OK; }

    // Runs a prepared statement; nullptr after logging when it failed. sqlState gets the error code.
    Result Run(const std::string& sql, const std::vector<Param>& params, std::string* sqlState = nullptr)
    {
        const std::string* name = Prepared(sql);
        if (!name)
            return nullptr;
        const auto values = Values(params);
        Result r(
            PQexecPrepared(m_Conn, name->c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
        if (Ok(r.get()))
            return r;
        const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        if (sqlState && state) {
            *sqlState = state;
            return nullptr;  // the caller decides whether this is an error
        }
        m_Log.Error("postgresql", ErrorText(r.get()));
        return nullptr;
    }

    struct Statement {
        const char* sql;
        std::vector<Param> params;
    };
    // Prepared statements sent together and answered together: one round trip (libpq's pipeline
    // mode). Their results in order, or nullopt after logging the first failure; the server skips
    // the statements after a failed one, and a transaction they began is left open, failed.
    std::optional<std::vector<Result>> RunPipelined(const std::vector<Statement>& statements)
    {
        std::vector<const std::string*> names;
        for (const auto& st : statements)
            if (const std::string* name = Prepared(st.sql))
                names.push_back(name);
            else
                return std::nullopt;
        bool sent = PQenterPipelineMode(m_Conn) == 1;
        for (std::size_t i = 0; sent && i < statements.size(); ++i) {
            const auto values = Values(statements[i].params);
            sent = PQsendQueryPrepared(m_Conn, names[i]->c_str(), static_cast<int>(values.size()), values.data(),
                                       nullptr, nullptr, 0) == 1;
        }
        sent = sent && PQpipelineSync(m_Conn) == 1;
        std::vector<Result> results;
        std::string error;
        // Every statement's result and the end of its results, then the sync point's.
        for (bool synced = !sent; !synced;) {
            Result r(PQgetResult(m_Conn));
            if (!r) {
                if (Broken())
                    break;
                continue;
            }
            const auto status = PQresultStatus(r.get());
            if (status == PGRES_PIPELINE_SYNC)
                synced = true;
            else if (!Ok(r.get()) && error.empty() && status != PGRES_PIPELINE_ABORTED)
                error = ErrorText(r.get());
            else if (Ok(r.get()))
                results.push_back(std::move(r));
        }
        if (PQpipelineStatus(m_Conn) != PQ_PIPELINE_OFF && PQexitPipelineMode(m_Conn) != 1 && error.empty())
            error = PQerrorMessage(m_Conn);
        if (!sent && error.empty())
            error = PQerrorMessage(m_Conn);
        if (error.empty() && results.size() == statements.size())
            return results;
        m_Log.Error("postgresql", error.empty() ? "a pipelined statement failed" : error);
        return std::nullopt;
    }

    // Inside a transaction block (also a failed one).
    bool InTransaction() const { return PQtransactionStatus(m_Conn) != PQTRANS_IDLE; }

    // Statements without parameters: transactions and schema.
    bool Exec(const char* sql)
    {
        Result r(PQexec(m_Conn, sql));
        if (Ok(r.get()))
            return true;
        m_Log.Error("postgresql", ErrorText(r.get()));
        return false;
    }

private:
    static std::vector<const char*> Values(const std::vector<Param>& params)
    {
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& p : params)
            values.push_back(p ? p->c_str() : nullptr);
        return values;
    }

    static bool Ok(const PGresult* r)
    {
        const auto status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }

    std::string ErrorText(const PGresult* r) const
    {
        std::string text = r ? PQresultErrorMessage(r) : PQerrorMessage(m_Conn);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    const std::string* Prepared(const std::string& sql)
    {
        if (auto it = m_Names.find(sql); it != m_Names.end())
            return &it->second;
        std::string name = "s" + std::to_string(m_Names.size());
        Result r(PQprepare(m_Conn, name.c_str(), sql.c_str(), 0, nullptr));
        if (!Ok(r.get())) {
            m_Log.Error("postgresql", "prepare: " + ErrorText(r.get()));
            return nullptr;
        }
        return &m_Names.emplace(sql, std::move(name)).first->second;
    }

    PGconn* m_Conn;
    ServerLog& m_Log;
    std::unordered_map<std::string, std::string> m_Names;
};

using PgLease = ConnectionPool<PgConnection>::Lease;

// Rolls back unless committed; a connection left in a bad state is dropped from the pool.
class PgTransaction {
public:
    explicit PgTransaction(PgLease& c, const char* begin = "BEGIN") : m_C(c) { m_Open = c->Exec(begin); }
    ~PgTransaction()
    {
        if (m_Open && !m_C->Exec("ROLLBACK"))
            m_C.MarkBroken();
        if (m_C->Broken())
            m_C.MarkBroken();
    }
    explicit operator bool() const { return m_Open; }
    bool Commit()
    {
        m_Open = false;
        if (m_C->Exec("COMMIT"))
            return true;
        m_C->Exec("ROLLBACK");
        return false;
    }

private:
    PgLease& m_C;
    bool m_Open = false;
};

// A PostgreSQL array literal of one field of each item: "{1,2,3}".
template <class T, class F>
std::string ArrayText(const std::vector<T>& items, F field)
{
    std::string text = "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            text += ',';
        text += std::to_string(field(items[i]));
    }
    return text + "}";
}

}  // namespace mg::server
