<?php
require __DIR__ . '/../common.php';
device_id();
$type = int_param('type', 0);
if ($type === null)
    answer(0, 'bad type');
ledger(KINDS['ad'], $type);
