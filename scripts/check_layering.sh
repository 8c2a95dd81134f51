#!/usr/bin/env bash
# Fails when a file includes a layer above its own, or when anything outside
# the engine includes SDL, SDL_mixer or GL. Layers, lowest first:
# engine, world, enemies, frontend, game.
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
status=0
above() {  # the layers a file of layer $1 must not include
  case "$1" in
    engine) echo "world enemies frontend game" ;;
    world) echo "enemies frontend game" ;;
    enemies) echo "frontend game" ;;
    frontend) echo "game" ;;
    *) echo "" ;;
  esac
}
for layer in engine world enemies frontend game; do
  for dir in "$layer" "tests/$layer"; do
    [ -d "$dir" ] || continue
    for up in $(above "$layer"); do
      if grep -rnE "#include \"$up/" "$dir" --include='*.h' --include='*.cpp'; then
        echo "layering: $dir includes $up/" >&2
        status=1
      fi
    done
    if [ "$layer" != engine ] && grep -rnE '#include <(SDL|GL/|X11/)' "$dir" --include='*.h' --include='*.cpp'; then
      echo "layering: $dir includes a system header of the engine" >&2
      status=1
    fi
  done
done
exit $status
