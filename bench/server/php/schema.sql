-- The PHP peer's tables, as a plain PHP version of the scripts would keep them.
CREATE TABLE IF NOT EXISTS accounts (
    account_id INTEGER PRIMARY KEY,
    device_id TEXT NOT NULL UNIQUE,
    first_login_us INTEGER, last_login_us INTEGER, version TEXT, login_count INTEGER, device TEXT,
    name TEXT, name_key TEXT UNIQUE);
CREATE TABLE IF NOT EXISTS ledger (
    entry_id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL, kind INTEGER NOT NULL,
    report_type INTEGER, amount INTEGER, at_us INTEGER NOT NULL, day INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rank_entries (
    day INTEGER NOT NULL, account_id INTEGER NOT NULL, name TEXT NOT NULL,
    tank INTEGER NOT NULL, tier INTEGER NOT NULL, score INTEGER NOT NULL, wave INTEGER NOT NULL,
    kills INTEGER NOT NULL, play_time INTEGER NOT NULL,
    PRIMARY KEY (day, account_id));
CREATE INDEX IF NOT EXISTS rank_by_score ON rank_entries (day, score, account_id);
CREATE INDEX IF NOT EXISTS rank_by_wave ON rank_entries (day, wave, account_id);
CREATE INDEX IF NOT EXISTS rank_by_kills ON rank_entries (day, kills, account_id);
