<?php
require __DIR__ . '/../common.php';
$device = device_id();
$record = [];
foreach (['tank', 'tier', 'score', 'wave', 'kill', 'time'] as $key) {
    $value = int_param($key, 0);
    if ($value === null)
        answer(0, "bad $key");
    $record[] = $value;
}
try {
    $q = db()->prepare('SELECT account_id, name FROM accounts WHERE device_id = ?');
    $q->execute([$device]);
    $account = $q->fetch(PDO::FETCH_NUM);
    $q->closeCursor();  // or the open read would make the write below fail with "database is locked"
    if ($account === false || $account[1] === null)
        answer(1003, 'no name');
    db()->prepare('INSERT OR REPLACE INTO rank_entries (day, account_id, name, tank, tier, score, wave, kills, play_time)
                   VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)')
        ->execute(array_merge([today(), (int)$account[0], $account[1]], $record));
} catch (PDOException $e) {
    unavailable();
}
answer(1004);
