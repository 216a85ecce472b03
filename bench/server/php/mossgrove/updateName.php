<?php
require __DIR__ . '/../common.php';
$device = device_id();
$name = param('name');
if ($name === null || $name === '' || strlen($name) > 64 || !preg_match('//u', $name) || trim($name) === ''
    || preg_match('/[\x00-\x1f\x7f|!]/', $name) || preg_match_all('/./us', $name) > 16)
    answer(1003, 'invalid');
try {
    db()->beginTransaction();
    $account = account_id($device);
    $q = db()->prepare('SELECT account_id FROM accounts WHERE name_key = ?');
    $q->execute([strtolower($name)]);
    $holder = $q->fetchColumn();
    if ($holder !== false && (int)$holder !== $account) {
        db()->rollBack();
        answer(1003, 'taken');
    }
    db()->prepare('UPDATE accounts SET name = ?, name_key = ? WHERE account_id = ?')->execute([$name, strtolower($name), $account]);
    db()->prepare('UPDATE rank_entries SET name = ? WHERE account_id = ?')->execute([$name, $account]);
    db()->commit();
} catch (PDOException $e) {
    unavailable();
}
answer(1002);
