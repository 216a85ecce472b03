<?php
require __DIR__ . '/../common.php';
$device = device_id();
$ver = text_param('ver', 32);
$count = int_param('count');
$kind = text_param('device', 32);
if ($ver === null || $count === null || $kind === null)
    answer(0, 'bad ver, count or device');
try {
    $now = (int)(microtime(true) * 1e6);
    db()->prepare('INSERT INTO accounts (device_id, first_login_us, last_login_us, version, login_count, device)
                   VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (device_id) DO UPDATE SET
                   first_login_us = COALESCE(first_login_us, excluded.first_login_us), last_login_us = excluded.last_login_us,
                   version = excluded.version, login_count = excluded.login_count, device = excluded.device')
        ->execute([$device, $now, $now, $ver, $count, $kind]);
} catch (PDOException $e) {
    unavailable();
}
answer(1);
