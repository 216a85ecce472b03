/*
 * Holds the database schema as SQL statements and hands it out as a list of numbered migrations,
 * each with one statement list per dialect. Version 1 creates the accounts, the ledger with
 * triggers that refuse updates and deletes, and the ranking tables. Version 2 drops the counters
 * and the three order indexes on SQLite and changes nothing on PostgreSQL, so the two back ends
 * share version numbers but not tables. Order within a list matters: accounts comes before the
 * tables that reference it, and the PostgreSQL trigger function before its trigger. The key column
 * names must match those KeyColumn returns.
 */
#include "server/Schema.h"

namespace mg::server {

namespace {

// Times are microseconds since 1970 UTC; days are the server's local YYYYMMDD. Board rows carry
// the account's name so boards need no join; a rename rewrites them.
const Migration kVersion1{
    1,
    {
        R"(CREATE TABLE accounts (
            account_id INTEGER PRIMARY KEY,
            device_id TEXT NOT NULL UNIQUE,
            created_us INTEGER NOT NULL,
            first_login_us INTEGER,
            last_login_us INTEGER,
            version TEXT,
            login_count INTEGER,
            device TEXT,
            name TEXT,
            name_key TEXT UNIQUE))",
        R"(CREATE TABLE ledger (
            entry_id INTEGER PRIMARY KEY,
            account_id INTEGER NOT NULL REFERENCES accounts (account_id),
            kind INTEGER NOT NULL,
            report_type INTEGER,
            amount INTEGER,
            at_us INTEGER NOT NULL,
            day INTEGER NOT NULL))",
        "CREATE INDEX ledger_by_account ON ledger (account_id, entry_id)",
        "CREATE TRIGGER ledger_no_update BEFORE UPDATE ON ledger BEGIN SELECT RAISE(ABORT, 'ledger is append-only'); "
        "END",
        "CREATE TRIGGER ledger_no_delete BEFORE DELETE ON ledger BEGIN SELECT RAISE(ABORT, 'ledger is append-only'); "
        "END",
        R"(CREATE TABLE rank_entries (
            day INTEGER NOT NULL,
            account_id INTEGER NOT NULL REFERENCES accounts (account_id),
            name TEXT NOT NULL,
            tank INTEGER NOT NULL,
            tier INTEGER NOT NULL,
            score INTEGER NOT NULL,
            wave INTEGER NOT NULL,
            kills INTEGER NOT NULL,
            play_time INTEGER NOT NULL,
            key_score INTEGER NOT NULL,
            key_wave INTEGER NOT NULL,
            key_kills INTEGER NOT NULL,
            posted_us INTEGER NOT NULL,
            PRIMARY KEY (day, account_id)) WITHOUT ROWID)",
        // Covering, so a board is read from its index alone.
        "CREATE INDEX rank_by_score ON rank_entries (day, key_score, name, tank, tier, score, wave, kills, play_time)",
        "CREATE INDEX rank_by_wave ON rank_entries (day, key_wave, name, tank, tier, score, wave, kills, play_time)",
        "CREATE INDEX rank_by_kills ON rank_entries (day, key_kills, name, tank, tier, score, wave, kills, play_time)",
        "CREATE INDEX rank_by_account ON rank_entries (account_id)",
        R"(CREATE TABLE rank_buckets (
            day INTEGER NOT NULL,
            ord INTEGER NOT NULL,
            lvl INTEGER NOT NULL,
            bucket INTEGER NOT NULL,
            n INTEGER NOT NULL,
            PRIMARY KEY (day, ord, lvl, bucket)) WITHOUT ROWID)",
    },
    {
        R"(CREATE TABLE accounts (
            account_id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
            device_id TEXT NOT NULL UNIQUE,
            created_us BIGINT NOT NULL,
            first_login_us BIGINT,
            last_login_us BIGINT,
            version TEXT,
            login_count INTEGER,
            device TEXT,
            name TEXT,
            name_key TEXT UNIQUE))",
        R"(CREATE TABLE ledger (
            entry_id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
            account_id BIGINT NOT NULL REFERENCES accounts (account_id),
            kind INTEGER NOT NULL,
            report_type INTEGER,
            amount INTEGER,
            at_us BIGINT NOT NULL,
            day INTEGER NOT NULL))",
        "CREATE INDEX ledger_by_account ON ledger (account_id, entry_id)",
        R"(CREATE FUNCTION ledger_append_only() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN RAISE EXCEPTION 'ledger is append-only'; END $$)",
        R"(CREATE TRIGGER ledger_append_only BEFORE UPDATE OR DELETE ON ledger
            FOR EACH ROW EXECUTE FUNCTION ledger_append_only())",
        R"(CREATE TABLE rank_entries (
            day INTEGER NOT NULL,
            account_id BIGINT NOT NULL REFERENCES accounts (account_id),
            name TEXT NOT NULL,
            tank INTEGER NOT NULL,
            tier INTEGER NOT NULL,
            score INTEGER NOT NULL,
            wave INTEGER NOT NULL,
            kills INTEGER NOT NULL,
            play_time INTEGER NOT NULL,
            key_score BIGINT NOT NULL,
            key_wave BIGINT NOT NULL,
            key_kills BIGINT NOT NULL,
            posted_us BIGINT NOT NULL,
            PRIMARY KEY (day, account_id)))",
        "CREATE INDEX rank_by_score ON rank_entries (day, key_score) INCLUDE (name, tank, tier, score, wave, kills, "
        "play_time)",
        "CREATE INDEX rank_by_wave ON rank_entries (day, key_wave) INCLUDE (name, tank, tier, score, wave, kills, "
        "play_time)",
        "CREATE INDEX rank_by_kills ON rank_entries (day, key_kills) INCLUDE (name, tank, tier, score, wave, kills, "
        "play_time)",
        "CREATE INDEX rank_by_account ON rank_entries (account_id)",
        R"(CREATE TABLE rank_buckets (
            day INTEGER NOT NULL,
            ord INTEGER NOT NULL,
            lvl INTEGER NOT NULL,
            bucket BIGINT NOT NULL,
            n BIGINT NOT NULL,
            PRIMARY KEY (day, ord, lvl, bucket)))",
    },
};

// SQLite ranks from the boards in memory (RankBoards.h): a post writes its entry row only.
// PostgreSQL, shared by several servers, keeps counting in the database.
const Migration kVersion2{
    2,
    {
        "DROP TABLE rank_buckets",
        "DROP INDEX rank_by_score",
        "DROP INDEX rank_by_wave",
        "DROP INDEX rank_by_kills",
    },
    {},
};

}  // namespace

// The list runs from the lowest version to the highest, and a new migration belongs at the end
// with a higher number. A fresh SQLite database that runs it from the start creates rank_buckets
// and then drops it; one already at version 1 needs only the drops. Those DROP statements have no
// IF EXISTS, so they fail if version 1 has not run first. An entry with an empty statement list,
// as version 2 has for PostgreSQL, still counts as a version.
const std::vector<Migration>& Migrations()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The copies duplicate only pointers to string literals, not the SQL text. They
    // are taken from the constants above, so the first call must come after those have been
    // constructed, which is the case once main is running.
    static const std::vector<Migration> kAll{kVersion1, kVersion2};
    return kAll;
}

// Reads the last entry, so it is right only while the list is not empty and its highest version
// stands at the end; at present it returns 2. The number holds for both dialects, even where the
// latest version has no statements for one of them.
int LatestSchemaVersion() { return Migrations().back().version; }

}  // namespace mg::server
