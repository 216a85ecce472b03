<?php
require __DIR__ . '/../common.php';
device_id();
$type = int_param('type', 0, 2);
$money = int_param('money');
if ($type === null || $money === null)
    answer(0, 'bad type or money');
ledger(KINDS['money'], $type, $money);
