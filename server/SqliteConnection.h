/*
 * Wraps the SQLite C API so that handles are released by scope and failed prepares and steps reach
 * the log. A connection keeps its compiled statements by SQL text; a query borrows one, numbers
 * its parameters as they are bound, and on destruction leaves it ready for the next user. A query
 * must therefore end before its connection does. Two live queries with the same text on one
 * connection would share one statement and disturb each other.
 */
#pragma once
// SQLite handles as the store uses them: a connection with its prepared statements, and a
// statement in use that resets itself. Only the SQLite back end includes this.
#include "server/ServerLog.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mg::server {

// One open database handle with its prepared statements.
class SqliteConnection {
public:
    SqliteConnection(sqlite3* db, ServerLog& log) : m_Db(db), m_Log(log) {}
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one is left, and the
    // handle would stay open.
    ~SqliteConnection()
    {
        for (auto& [sql, stmt] : m_Statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_Db);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The result belongs to the connection, so callers must not finalize it. Null means a failure
    // that has been logged; it is not cached, so the next call tries again.
    sqlite3_stmt* Prepare(const std::string& sql)
    {
        if (auto it = m_Statements.find(sql); it != m_Statements.end())
            return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(m_Db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            Fail("prepare");
            sqlite3_finalize(stmt);
            return nullptr;
        }
        m_Statements.emplace(sql, stmt);
        return stmt;
    }

    // For statements without parameters: pragmas, transactions, schema.
    bool Exec(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            m_Log.Error("sqlite", std::string(sql).substr(0, 60) + ": " + (message ? message : "?"));
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    sqlite3* Handle() const { return m_Db; }
    // sqlite3_errmsg tells of the latest call on the handle, so this has to come right after the
    // one that failed.
    void Fail(const char* what) { m_Log.Error("sqlite", std::string(what) + ": " + sqlite3_errmsg(m_Db)); }
    int ExtendedError() const { return sqlite3_extended_errcode(m_Db); }
    std::string ErrorMessage() const { return sqlite3_errmsg(m_Db); }

private:
    sqlite3* m_Db;
    ServerLog& m_Log;
    std::unordered_map<std::string, sqlite3_stmt*> m_Statements;
};

// A prepared statement in use: binds, steps, reads, and resets itself when done.
class SqliteQuery {
public:
    SqliteQuery(SqliteConnection& connection, const std::string& sql)
        : m_Connection(connection), m_Stmt(connection.Prepare(sql))
    {
    }
    // Without the reset, a half-read SELECT would keep its snapshot open and hold back WAL
    // checkpoints.
    ~SqliteQuery()
    {
        if (m_Stmt) {
            sqlite3_reset(m_Stmt);
            sqlite3_clear_bindings(m_Stmt);
        }
    }
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    explicit operator bool() const { return m_Stmt != nullptr; }

    // Parameters are filled in call order, counted from 1 as SQLite does, so the calls must follow
    // ?1, ?2 and so on.
    SqliteQuery& Bind(int64_t v)
    {
        sqlite3_bind_int64(m_Stmt, ++m_Index, v);
        return *this;
    }
    SqliteQuery& Bind(std::string_view v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
        sqlite3_bind_text(m_Stmt, ++m_Index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SqliteQuery& Bind(const std::optional<int32_t>& v)
    {
        // An empty value uses up its position too, or the later ones would shift.
        ++m_Index;
        if (v)
            sqlite3_bind_int64(m_Stmt, m_Index, *v);
        else
            sqlite3_bind_null(m_Stmt, m_Index);
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE, or an error that has been logged.
    int Step()
    {
        if (!m_Stmt)
            return SQLITE_ERROR;
        const int rc = sqlite3_step(m_Stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && !m_Quiet)
            m_Connection.Fail("step");
        return rc;
    }
    bool Run() { return Step() == SQLITE_DONE; }
    void Quiet() { m_Quiet = true; }

    int64_t Int(int column) const { return sqlite3_column_int64(m_Stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL; }
    std::string Text(int column) const
    {
        // Text before bytes: the first call may convert the value, and the length has to be that
        // of the converted text. NULL comes out as an empty string; OptText keeps the two apart.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_Stmt, column))) : std::string();
    }
    std::optional<int64_t> OptInt(int column) const
    {
        return IsNull(column) ? std::nullopt : std::optional<int64_t>(Int(column));
    }
    std::optional<std::string> OptText(int column) const
    {
        return IsNull(column) ? std::nullopt : std::optional<std::string>(Text(column));
    }

private:
    SqliteConnection& m_Connection;
    sqlite3_stmt* m_Stmt;
    int m_Index = 0;
    bool m_Quiet = false;
};

}  // namespace mg::server
