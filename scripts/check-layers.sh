#!/usr/bin/env bash
# Fails when a file of a lower folder includes a header of a higher one.
# Order, lowest first: orm and platform, core, models, nhansu, sales, service,
# then app, tests and bench (which may include anything).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
rank() {
  case "$1" in
    orm|platform) echo 0 ;;
    core) echo 1 ;;
    models) echo 2 ;;
    nhansu) echo 3 ;;
    sales) echo 4 ;;
    service) echo 5 ;;
    *) echo 9 ;;
  esac
}
declare -A owner
for dir in orm platform core models nhansu sales service; do
  [ -d "$dir" ] || continue
  while IFS= read -r h; do
    owner[$(basename "$h")]=$dir
  done < <(find "$dir" -name '*.h')
done
# Designer forms: ui_NAME.h belongs to the folder that has NAME.cpp.
status=0
for dir in orm platform core models nhansu sales service; do
  [ -d "$dir" ] || continue
  mine=$(rank "$dir")
  while IFS= read -r f; do
    while IFS= read -r inc; do
      base=$(basename "$inc")
      other=${owner[$base]:-}
      [ -n "$other" ] || continue
      if [ "$(rank "$other")" -gt "$mine" ]; then
        echo "layer: $f includes $inc of $other/" >&2
        status=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
  done < <(find "$dir" -name '*.cpp' -o -name '*.h')
done
# No library may name a higher library in its CMake file either.
for dir in orm platform core models nhansu sales; do
  [ -f "$dir/CMakeLists.txt" ] || continue
  mine=$(rank "$dir")
  for other in core models nhansu sales service; do
    [ "$(rank "$other")" -gt "$mine" ] || continue
    if grep -Eq "target_link_libraries\([^)]*\b$other\b" <(tr '\n' ' ' < "$dir/CMakeLists.txt"); then
      echo "layer: $dir/CMakeLists.txt links $other" >&2
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "layers: ok"
exit $status
