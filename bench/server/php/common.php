<?php
// Shared by the nine scripts of the PHP peer: the database, the parameters, the answer.
const KINDS = ['money' => 1, 'ad' => 2, 'interstitial' => 3, 'attendance' => 4, 'play' => 5];

function db(): PDO
{
    static $pdo = null;
    if ($pdo === null) {
        $pdo = new PDO('sqlite:' . getenv('MG_PHP_DB'), null, null,
                       [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_PERSISTENT => true]);
        $pdo->exec('PRAGMA busy_timeout = 5000; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL');
        $pdo->exec(file_get_contents(__DIR__ . '/schema.sql'));
    }
    return $pdo;
}

function answer(int $id, string $payload = ''): never
{
    header('Content-Type: text/plain; charset=utf-8');
    echo $id, '|', $payload;
    exit;
}

function unavailable(): never
{
    http_response_code(503);
    echo 'storage unavailable';
    exit;
}

// The one value of a parameter; null when missing or given twice.
function param(string $key): ?string
{
    $found = null;
    foreach (explode('&', $_SERVER['QUERY_STRING'] ?? '') as $pair) {
        [$k, $v] = array_pad(explode('=', $pair, 2), 2, '');
        if (urldecode($k) !== $key)
            continue;
        if ($found !== null)
            return null;
        $found = urldecode($v);
    }
    return $found;
}

function int_param(string $key, int $min = -2147483648, int $max = 2147483647): ?int
{
    $text = param($key);
    if ($text === null || !preg_match('/^-?[0-9]{1,10}$/', $text))
        return null;
    $value = (int)$text;
    return $value < $min || $value > $max ? null : $value;
}

function text_param(string $key, int $maxBytes): ?string
{
    $text = param($key);
    if ($text === null || $text === '' || strlen($text) > $maxBytes || !preg_match('//u', $text)
        || preg_match('/[\x00-\x1f\x7f]/', $text))
        return null;
    return $text;
}

function device_id(): string
{
    $id = text_param('id', 128);
    if ($id === null)
        answer(0, 'bad id');
    return $id;
}

function account_id(string $device): int
{
    $now = (int)(microtime(true) * 1e6);
    db()->prepare('INSERT INTO accounts (device_id) VALUES (?) ON CONFLICT (device_id) DO NOTHING')->execute([$device]);
    $q = db()->prepare('SELECT account_id FROM accounts WHERE device_id = ?');
    $q->execute([$device]);
    return (int)$q->fetchColumn();
}

function today(): int { return (int)date('Ymd'); }

function ledger(int $kind, ?int $type = null, ?int $amount = null): never
{
    $device = device_id();
    try {
        db()->beginTransaction();
        $account = account_id($device);
        db()->prepare('INSERT INTO ledger (account_id, kind, report_type, amount, at_us, day) VALUES (?, ?, ?, ?, ?, ?)')
            ->execute([$account, $kind, $type, $amount, (int)(microtime(true) * 1e6), today()]);
        db()->commit();
    } catch (PDOException $e) {
        unavailable();
    }
    answer(1);
}
