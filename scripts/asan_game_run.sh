#!/usr/bin/env bash
# Plays the sanitizer build of the whole game for a short while, in a real
# window, and fails on any report it makes: start-up, the main menu,
# "Arcade Mode", a few seconds of play, pause, then Alt+F4 and the logged
# shutdown, where leaks show.
#
#   scripts/asan_game_run.sh [build dir, default build-asan]
#
# Needs an X server in DISPLAY (test.sh runs it under xvfb-run) and xdotool.
# KEEP_RUN_DIR=1 keeps the run's folder (log and screenshots of the menu,
# the game and the pause) even when all went well; a failed run always
# keeps it. ASAN_EXTRA adds sanitizer options, e.g.
# fast_unwind_on_malloc=0 for whole leak stacks (very slow to start).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD="${1:-build-asan}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
GAME="$BUILD/ombrin"

fail() {
  echo "asan game run: FAILED: $*"
  echo "  run folder kept: $RUN"
  if [ -f "$RUN/log.txt" ]; then
    echo "---- game log (last 80 lines)"
    tail -n 80 "$RUN/log.txt"
  fi
  exit 1
}

if [ ! -x "$GAME" ] || [ ! -f "$BUILD/data/gfx.dat" ]; then
  echo "asan game run: $GAME or its data is missing; build $BUILD first"
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "asan game run: no DISPLAY (run it under xvfb-run)"
  exit 1
fi

# A folder of its own, with the built data linked in but fresh settings and
# scores, so the run starts from the defaults: windowed, music on.
RUN=$(mktemp -d /tmp/ombrin-asan-XXXXXX)
mkdir -p "$RUN/data"
for entry in "$BUILD"/data/*; do
  case "$(basename "$entry")" in options.dat | highscore.dat) continue ;; esac
  ln -s "$entry" "$RUN/data/"
done

export SDL_AUDIODRIVER=dummy
export OMBRIN_NO_MESSAGEBOX=1
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1${ASAN_EXTRA:+:$ASAN_EXTRA}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"

# Closing SDL unloads Mesa's driver, and what its globals still held then
# reads as a leak of an unknown module, which no suppression can name.
# Preloaded libraries are never unloaded; the sanitizer runtime must stay
# first in the list.
PRELOAD=$(ldd "$GAME" | awk '/libasan\.so/ { print $3; exit }')
for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib*/dri/swrast_dri.so; do
  if [ -f "$driver" ]; then
    PRELOAD="$PRELOAD $driver"
    break
  fi
done

(cd "$RUN" && LD_PRELOAD="$PRELOAD" exec "$GAME" >log.txt 2>&1) &
PID=$!

running() { kill -0 "$PID" 2>/dev/null; }
# However the script ends, it leaves no game behind.
trap 'if running; then kill -KILL "$PID" 2>/dev/null || true; fi' EXIT

# Waits up to $2 seconds for text $1 in the log; false when the game ends first.
wait_for_log() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    grep -qF -- "$1" "$RUN/log.txt" 2>/dev/null && return 0
    running || { grep -qF -- "$1" "$RUN/log.txt" 2>/dev/null; return; }
    sleep 0.2
  done
  return 1
}

# Each key held 200 ms, as the end-to-end tests do: the menus read the held
# state once a tick, and a sanitizer build ticks slowly.
press() {
  local cmd=()
  for key in "$@"; do cmd+=(keydown "$key" sleep 0.2 keyup "$key" sleep 0.25); done
  # A game already gone is found out below, with its log.
  xdotool "${cmd[@]}" || true
}

shot() { import -window root "$RUN/$1.png" 2>/dev/null || true; }

wait_for_log "--------Main loop starts now" 120 || fail "the game did not reach its main loop"
sleep 2         # the menu's fade-in
shot menu
press Down Up   # whatever was selected, back on "Arcade Mode"
press z
sleep 6         # the 40-tick fade, the level start and some play
shot play
press p
sleep 2
shot paused
sleep 1         # past any expose, which would swallow Alt+F4
press alt+F4

status=0
deadline=$((SECONDS + 60))
while running && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
if running; then
  kill -TERM "$PID" 2>/dev/null || true
  sleep 10
  running && kill -KILL "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  fail "Alt+F4 did not end the game"
fi
wait "$PID" || status=$?

LOG="$RUN/log.txt"
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer" "$LOG"; then
  fail "the sanitizers reported (exit code $status)"
fi
[ "$status" -eq 0 ] || fail "exit code $status"
grep -qF "exit(0)" "$LOG" || fail "no logged shutdown"

echo "asan game run: clean (menu, Arcade Mode, play, pause, Alt+F4)"
if [ "${KEEP_RUN_DIR:-0}" = 1 ]; then
  echo "  run folder: $RUN"
else
  rm -rf "$RUN"
fi
