#!/bin/bash
# The house's include rule: a file includes files of its own folder and of the folders below it, never
# one above; and the engine's files include each other without a circle. Prints every include that
# breaks it and fails; prints nothing and passes when none does.
#   tests/house/include_check.sh [SOURCE_DIR]
set -uo pipefail
src=${1:-$(dirname "$0")/../..}/src

# Each folder with the folders below it that it may include.
declare -A below=(
  [assets]=""
  [engine]="assets"
  [editions]="engine assets"
  [base_game]="editions engine assets"
  [face]="base_game editions engine assets"
  [ladders]="base_game editions engine assets"
  [draws]="ladders base_game editions engine assets"
  [topwins]="ladders base_game editions engine assets"
  [machine]="face ladders draws topwins base_game editions engine assets"
  [platform]="engine"
  [platform/portable]="engine"
  [platform/headless]="platform/portable engine"
  [platform/store]="editions engine"
  [platform/http]="engine"
  [platform/sdl]="engine assets"
  [console]="platform/headless platform/portable machine face ladders draws topwins base_game editions engine assets"
)

folder() {  # the folder a path under src/ stands in
  case $1 in
    platform/*/*) local rest=${1#platform/}; echo "platform/${rest%%/*}" ;;
    */*) echo "${1%%/*}" ;;
    *) echo . ;;
  esac
}

faults=0
# The programs stand at the top and may include any folder; every other folder needs its line above.
for dir in "$src"/*/ "$src"/platform/*/; do
  name=${dir#"$src"/}; name=${name%/}
  if [ "$name" != app ] && [ -z "${below[$name]+set}" ] && [ -n "$(find "$dir" -type f -print -quit)" ]; then
    echo "$name: a folder without its floor in $(basename "$0")"
    faults=1
  fi
done
for from in "${!below[@]}"; do
  if [ "$from" = platform ]; then files=$(find "$src/platform" -maxdepth 1 -type f); else files=$(find "$src/$from" -type f); fi
  for file in $files; do
    while IFS= read -r target; do
      to=$(folder "$target")
      [ "$to" = "$from" ] && continue
      case " ${below[$from]} " in *" $to "*) continue ;; esac
      echo "${file#"$src"/}: #include \"$target\" points up, $from -> $to"
      faults=1
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
  done
done

# Inside the engine: a file (a header with its sources) and the files it includes, in an order without a
# circle; tsort names the files of a circle.
pairs=$(for file in "$src"/engine/*; do
  name=$(basename "${file%.*}")
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine\/\([^".]*\)\.[^"]*".*/\1/p' "$file" |
    while read -r t; do [ "$t" != "$name" ] && echo "$name $t"; done
done)
if ! circle=$(tsort <<<"$pairs" 2>&1 >/dev/null) || [ -n "$circle" ]; then
  echo "a circle of includes in the engine:"
  echo "$circle"
  faults=1
fi
exit $faults
