<?php
require __DIR__ . '/../common.php';
ledger(KINDS['attendance']);
