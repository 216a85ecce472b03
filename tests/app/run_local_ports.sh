#!/usr/bin/env bash
# scripts/run-local with port 8080 taken: the game gets a server of its own on a free port; a port
# asked for with MG_PORT that is taken (or bad) fails in one line, without starting the game.
#   run_local_ports.sh SOURCE_DIR BIN_DIR
set -uo pipefail
SRC="$1"
export MG_BIN_DIR="$2"
TMP="$(mktemp -d)"
HOLDER=""
cleanup() {
  [ -n "$HOLDER" ] && kill "$HOLDER" 2>/dev/null && wait "$HOLDER" 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Something else holds 8080: whatever already listens there, else another server on its own store.
PORT=8080
if ! (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
  "$MG_BIN_DIR/mossgrove-server" --port "$PORT" --db "sqlite:$TMP/other.db" 2>"$TMP/holder.log" &
  HOLDER=$!
  for _ in $(seq 100); do
    grep -q "listening on" "$TMP/holder.log" && break
    kill -0 "$HOLDER" 2>/dev/null || fail "cannot hold port $PORT: $(cat "$TMP/holder.log")"
    sleep 0.1
  done
fi

export MG_DATA_DIR="$TMP/data"
out="$(MG_PORT="$PORT" "$SRC/scripts/run-local" --headless --frames 1 2>&1)" && fail "a taken MG_PORT was accepted: $out"
[ "$(grep -c . <<<"$out")" -eq 1 ] || fail "expected one line, got: $out"
grep -q "something else listens on port $PORT" <<<"$out" || fail "unclear: $out"

out="$(MG_PORT=80x "$SRC/scripts/run-local" --headless --frames 1 2>&1)" && fail "a bad MG_PORT was accepted"
grep -q "cannot start on port 80x: .*bad value for --port" <<<"$out" || fail "unclear: $out"

# Without MG_PORT 8080 is wanted; taken, a free port is used, and the game is sent to that server.
out="$("$SRC/scripts/run-local" --headless --frames 1 2>&1)" || fail "run-local failed: $out"
url="$(sed -n 's/^run: game server on \(http:[^ ]*\) .*/\1/p' <<<"$out")"
[ -n "$url" ] || fail "no server line: $out"
grep -q ":$PORT/" <<<"$url" && fail "the game was sent to the port someone else holds: $url"
grep -q "listening on $url" "$TMP/data/server.log" || fail "$url is not the server run-local started"
echo "run-local: $url"
