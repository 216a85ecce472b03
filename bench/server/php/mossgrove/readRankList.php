<?php
require __DIR__ . '/../common.php';
$device = device_id();
$option = int_param('option');
if ($option === null)
    answer(0, 'bad option');
$column = [0 => 'score', 1 => 'wave', 2 => 'kills'][$option] ?? null;
$day = today();
$row = fn(int $rank, array $r) => "$rank!{$r['name']}!{$r['tank']}!{$r['tier']}!{$r['score']}!{$r['wave']}!{$r['kills']}!{$r['play_time']}\n";
try {
    $q = db()->prepare('SELECT a.account_id, a.name AS account_name, e.* FROM accounts a
                        LEFT JOIN rank_entries e ON e.account_id = a.account_id AND e.day = ? WHERE a.device_id = ?');
    $q->execute([$day, $device]);
    $own = $q->fetch(PDO::FETCH_ASSOC);
    $empty = ['name' => $own['account_name'] ?? '', 'tank' => 0, 'tier' => 0, 'score' => 0, 'wave' => 0, 'kills' => 0, 'play_time' => 0];
    if (!$own || $own['day'] === null) {
        $payload = $row(0, $empty);
    } else {
        $own['name'] = $own['account_name'];
        $rank = 0;
        if ($column !== null) {
            // Two index ranges: the better values, then the older accounts with the same value.
            $q = db()->prepare("SELECT (SELECT COUNT(*) FROM rank_entries WHERE day = ?1 AND $column > ?2)
                                     + (SELECT COUNT(*) FROM rank_entries WHERE day = ?1 AND $column = ?2 AND account_id < ?3)");
            $q->execute([$day, $own[$column], $own['account_id']]);
            $rank = (int)$q->fetchColumn() + 1;
        }
        $payload = $row($rank, $own);
    }
    if ($column !== null) {
        $q = db()->prepare("SELECT * FROM rank_entries WHERE day = ? ORDER BY $column DESC, account_id LIMIT 49");
        $q->execute([$day]);
        $place = 0;
        foreach ($q->fetchAll(PDO::FETCH_ASSOC) as $r)
            $payload .= $row(++$place, $r);
    }
} catch (PDOException $e) {
    unavailable();
}
answer(1001, $payload);
