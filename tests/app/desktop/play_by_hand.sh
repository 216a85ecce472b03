#!/usr/bin/env bash
# The game in a real window on a virtual X display, played with the X server's own mouse and keyboard
# (xdotool): a click starts it from the title, a click on the garage button opens the garage, Escape
# returns to the top menu. The game runs a script that only waits and checks; nothing inside the game
# presses anything. `fps` mode checks that --fps 10 paces a window at ten frames a second. `controls`
# mode drags the battle's movement stick with the mouse, past its reach, and holds it there. `battle`
# mode plays a battle: the captured mouse turns the turret, Escape frees the cursor (and pauses, a
# second Escape resumes), the stick drives the tank, the fire button held under the mouse shoots the
# cannon and Q takes the machine gun. `result` mode plays from the title into a campaign battle:
# Escape pauses and resumes, a click switches auto control on and another off, and once the battle
# is over a click on the exit returns to the lobby.
#
#   play_by_hand.sh GAME play|fps|controls|battle|result
#
# Exit 77 (skipped) when no X server can be started, except under CI, where that is a failure.
set -uo pipefail
GAME="$1"
MODE="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
TMP="$(mktemp -d)"
XVFB_PID=""
GAME_PID=""
NO_SERVER="http://127.0.0.1:9/mossgrove/"  # nothing listens: the game plays on without its server

cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$TMP/err" ] && { echo "--- game stderr (last lines):" >&2; tail -n 15 "$TMP/err" >&2; }
  exit 1
}

no_x() {
  if [ -n "${CI:-}" ]; then fail "$1 (CI must run this check: scripts/bootstrap installs xvfb and xdotool)"; fi
  echo "SKIP: $1; install xvfb and xdotool (scripts/bootstrap) to run this check" >&2
  exit 77
}

start_x() {
  command -v Xvfb >/dev/null || no_x "no Xvfb"
  command -v xdotool >/dev/null || no_x "no xdotool"
  # Xvfb picks a free display itself and writes its number.
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$TMP/display" 2>"$TMP/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$TMP/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$TMP/display" ] || no_x "Xvfb did not start: $(tail -n 1 "$TMP/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$TMP/display")"
}

# Waits (real time) for a line of the game's output matching the pattern; prints it.
wait_for_line() {
  local pattern="$1" what="$2"
  for _ in $(seq 300); do
    local line
    line="$(grep -m 1 -E "$pattern" "$TMP/out" 2>/dev/null)"
    [ -n "$line" ] && { echo "$line"; return 0; }
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before $what"
    sleep 0.1
  done
  fail "no $what within 30 s"
}

# Waits up to SECONDS for the game to end its script; fails unless it passed.
script_passed() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  wait "$GAME_PID"
  local status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "the game's script failed (exit $status)"
}

# Clicks the centre of a widget's canvas rectangle ("rect":[x,y,w,h] of its dump line) in the window.
click_widget() {
  local line="$1" wid="$2"
  local rect
  rect="$(sed -n 's/.*"rect":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/p' <<<"$line")"
  [ -n "$rect" ] || fail "no rectangle in: $line"
  local width
  width="$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')"
  # A 16:9 window shows the 1280x720 canvas scaled to its width.
  read -r x y <<<"$(awk -v w="$width" '{ s = w / 1280; printf "%d %d\n", ($1 + $3 / 2) * s, ($2 + $4 / 2) * s }' <<<"$rect")"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

play() {
  start_x
  "$GAME" --screen 640x360 --data-dir "$TMP/data" --server "$NO_SERVER" --seed 5 --device-language 10 \
    --script "$HERE/played_by_hand.txt" >"$TMP/out" 2>"$TMP/err" &
  GAME_PID=$!
  local wid
  wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Mossgrove$' | head -n 1)"
  [ -n "$wid" ] || fail "no window named Mossgrove appeared"

  local line
  line="$(wait_for_line '"name":"lbTouchtoStart"' "the touch-to-start label")" || exit 1
  click_widget '"rect":[0,0,1280,720]' "$wid"
  line="$(wait_for_line '"name":"btn_GarageButton"' "the lobby's top menu")" || exit 1
  click_widget "$line" "$wid"
  wait_for_line '"path":"[^"]*m_menuGarage/' "the garage" >/dev/null || exit 1
  xdotool windowfocus --sync "$wid" key Escape

  script_passed 60
  grep -q "window: x11 driver" "$TMP/err" || fail "the game did not open a window on the X display"
  echo "played by hand: title -> lobby -> garage -> top menu"
}

controls() {
  start_x
  "$GAME" --screen 640x360 --data-dir "$TMP/data" --seed 5 --view-ui UI/InGame/ControlUI \
    --script "$HERE/controls_by_hand.txt" >"$TMP/out" 2>"$TMP/err" &
  GAME_PID=$!
  local wid line
  wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Mossgrove$' | head -n 1)"
  [ -n "$wid" ] || fail "no window named Mossgrove appeared"
  line="$(wait_for_line '"name":"Joystick"' "the movement stick")" || exit 1
  local rect width x y
  rect="$(sed -n 's/.*"rect":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/p' <<<"$line")"
  width="$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')"
  # Where the stick rests (a third across, seven tenths down its area), in window pixels.
  read -r x y <<<"$(awk -v w="$width" '{ s = w / 1280; printf "%d %d\n", ($1 + $3 * 0.34) * s, ($2 + $4 * 0.7) * s }' <<<"$rect")"
  # Down, then (frames later, so the stick sees where the thumb landed) one move past its reach.
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  sleep 0.3
  xdotool mousemove --window "$wid" $((x + 150)) "$y"
  # Held still, the stick reads stationary at full travel to the right.
  line="$(wait_for_line '"name":"Joystick".*"phase":"stationary"' "the held stick")" || exit 1
  xdotool mouseup 1
  grep -qE '"value":\[(1\.0|0\.99[0-9]*),-?0\.0[0-4]?[0-9]*\]' <<<"$line" || fail "the stick did not read full right: $line"
  script_passed 30
  echo "stick dragged by hand: $line"
}

# The canvas point at fractions (fx, fy) of a widget's rectangle, in window pixels.
widget_point() {
  local line="$1" wid="$2" fx="$3" fy="$4" rect width
  rect="$(sed -n 's/.*"rect":\[\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2 \3 \4/p' <<<"$line")"
  [ -n "$rect" ] || fail "no rectangle in: $line"
  width="$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')"
  awk -v w="$width" -v fx="$fx" -v fy="$fy" '{ s = w / 1280; printf "%d %d\n", ($1 + $3 * fx) * s, ($2 + $4 * fy) * s }' <<<"$rect"
}

# A battle line's value for a python expression over it (b: the battle object).
battle_value() {
  python3 -c 'import json, sys; b = json.loads(sys.argv[1])["battle"]; print(eval(sys.argv[2]))' "$1" "$2"
}

battle() {
  start_x
  "$GAME" --screen 640x360 --data-dir "$TMP/data" --server "$NO_SERVER" --seed 5 --device-language 10 \
    --script "$HERE/battle_by_hand.txt" >"$TMP/out" 2>"$TMP/err" &
  GAME_PID=$!
  local wid first stick fire x y
  wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Mossgrove$' | head -n 1)"
  [ -n "$wid" ] || fail "no window named Mossgrove appeared"
  first="$(wait_for_line '^\{"battle"' "the battle's first line")" || exit 1
  stick="$(wait_for_line '"name":"Joystick"' "the movement stick")" || exit 1
  fire="$(wait_for_line '"name":"btn_FireWeapon"' "the fire button")" || exit 1
  # The battle took the mouse: moving it turns the turret.
  xdotool mousemove --window "$wid" 320 180
  sleep 0.3
  for _ in 1 2 3 4 5 6; do xdotool mousemove_relative -- 40 0; sleep 0.05; done
  sleep 0.3
  xdotool windowfocus --sync "$wid" key Escape
  sleep 0.3
  # The same key opened the pause panel; a second one resumes, and the cursor stays free.
  xdotool key Escape
  sleep 0.3
  # Up from where the stick rests, past its reach: full ahead. A script runs on game time, a frame
  # at a time, so how far the tank gets in a second of the wall clock depends on the machine.
  read -r x y <<<"$(widget_point "$stick" "$wid" 0.34 0.7)"
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  sleep 0.3
  xdotool mousemove --window "$wid" "$x" $((y - 120))
  wait_for_line '"name":"Joystick".*"phase":"stationary"' "the stick held ahead" >/dev/null || exit 1
  sleep 1.5
  xdotool mouseup 1
  # A press as a thumb gives it, held until the game has fired: on a loaded machine a fixed hold of
  # the wall clock can end before the game's first shot.
  read -r x y <<<"$(widget_point "$fire" "$wid" 0.5 0.5)"
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  wait_for_line '^m_nShoot=1' "the cannon's shot" >/dev/null || exit 1
  xdotool mouseup 1
  xdotool key q
  script_passed 30
  local last
  last="$(grep -E '^\{"battle"' "$TMP/out" | tail -n 1)"
  [ "$(battle_value "$last" 'b["controller"]["m_nWeapon"]')" = 1 ] || fail "Q did not take the machine gun: $last"
  [ "$(battle_value "$last" 'b["play"]["m_nShoot"]')" = 1 ] || fail "the fire button did not shoot once: $last"
  local drove turned
  drove="$(battle_value "$last" "b['tanks'][0]['pos'][2] - $(battle_value "$first" "b['tanks'][0]['pos'][2]")")"
  turned="$(battle_value "$last" "abs(b['tanks'][0]['turretYaw'] - $(battle_value "$first" "b['tanks'][0]['turretYaw']"))")"
  awk -v d="$drove" 'BEGIN { exit !(d > 0.5) }' || fail "the stick did not drive the tank ahead ($drove m)"
  awk -v t="$turned" 'BEGIN { exit !(t > 1) }' || fail "the captured mouse did not turn the turret ($turned degrees)"
  echo "battle played by hand: drove $drove m, turret turned $turned degrees, cannon fired, machine gun taken"
}

result() {
  start_x
  "$GAME" --screen 640x360 --data-dir "$TMP/data" --server "$NO_SERVER" --seed 5 --device-language 10 \
    --script "$HERE/result_by_hand.txt" >"$TMP/out" 2>"$TMP/err" &
  GAME_PID=$!
  local wid line
  wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Mossgrove$' | head -n 1)"
  [ -n "$wid" ] || fail "no window named Mossgrove appeared"

  wait_for_line '"name":"lbTouchtoStart"' "the touch-to-start label" >/dev/null || exit 1
  click_widget '"rect":[0,0,1280,720]' "$wid"
  line="$(wait_for_line '"name":"btn_BattleButton"' "the lobby's battle button")" || exit 1
  click_widget "$line" "$wid"
  # The double drop off (it would ask for a video first), then the campaign's start.
  line="$(wait_for_line '"name":"m_tgItemDropCamp"' "the campaign's double-drop switch")" || exit 1
  click_widget "$line" "$wid"
  line="$(wait_for_line '"name":"m_btnCampaignStart"' "the campaign's start button")" || exit 1
  sleep 0.5
  click_widget "$line" "$wid"
  # In the battle, at once (the player's tank may still be coming): Escape pauses; the panel's
  # dump, then Escape again resumes and the cursor stays free. Auto control on; once the game shows
  # it on, off again.
  line="$(wait_for_line '"name":"m_tgAutoControl"' "the battle's auto-control switch")" || exit 1
  xdotool windowfocus --sync "$wid" key Escape
  wait_for_line '"name":"m_lbResume"' "the pause panel" >/dev/null || exit 1
  xdotool windowfocus --sync "$wid" key Escape
  sleep 0.5
  click_widget "$line" "$wid"
  wait_for_line '"name":"m_tgAutoControl".*"value":true' "auto control switched on" >/dev/null || exit 1
  click_widget "$line" "$wid"
  line="$(wait_for_line '"name":"btn_Exit"' "the result's exit button")" || exit 1
  click_widget "$line" "$wid"

  script_passed 90
  echo "battled by hand: title -> lobby -> battle -> pause -> resume -> auto on and off -> result -> lobby"
}

fps() {
  start_x
  local frames=31 start end
  start="$(date +%s%N)"
  "$GAME" --screen 320x180 --fps 10 --frames "$frames" --data-dir "$TMP/data" --server "$NO_SERVER" \
    >"$TMP/out" 2>"$TMP/err" || fail "the game failed"
  end="$(date +%s%N)"
  grep -q "window: x11 driver" "$TMP/err" || fail "the game did not open a window on the X display"
  local ms=$(((end - start) / 1000000))
  echo "$frames frames at --fps 10 took $ms ms"
  # 30 frame intervals of 100 ms; unpaced, a 320x180 window takes a fraction of that.
  [ "$ms" -ge 3000 ] || fail "$frames frames took only $ms ms: --fps 10 did not pace the window"
}

case "$MODE" in
  play) play ;;
  fps) fps ;;
  controls) controls ;;
  battle) battle ;;
  result) result ;;
  *) echo "usage: $0 GAME play|fps|controls|battle|result" >&2; exit 2 ;;
esac
