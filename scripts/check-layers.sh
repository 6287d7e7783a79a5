#!/usr/bin/env bash
# Fails when a file of a lower folder includes a header of a higher one.
# Order, lowest first: orm and platform, core, models, nhansu, sales, service,
# then app, tests and bench (which may include anything).
#
# One find and one awk over all the files (no process per file or per
# line), so the check takes about a second even on a machine busy with
# other builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
folders=()
for dir in orm platform core models nhansu sales service; do
  [ -d "$dir" ] && folders+=("$dir")
done
[ ${#folders[@]} -gt 0 ] || { echo "layers: ok"; exit 0; }
# find walks the folders in the order given: a header name found in two
# folders belongs to the later one.
find "${folders[@]}" \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt \) -print | awk '
function rank(dir) {
  if (dir == "orm" || dir == "platform") return 0
  if (dir == "core") return 1
  if (dir == "models") return 2
  if (dir == "nhansu") return 3
  if (dir == "sales") return 4
  if (dir == "service") return 5
  return 9
}
function folder(path) { sub(/\/.*/, "", path); return path }
function base(path) { sub(/.*\//, "", path); return path }
{
  file[++n] = $0
  name = base($0)
  if (name ~ /\.h$/) owner[name] = folder($0)
  # Designer forms: ui_NAME.h belongs to the folder that has NAME.cpp.
  else if (name ~ /\.cpp$/) form["ui_" substr(name, 1, length(name) - 4) ".h"] = folder($0)
}
END {
  status = 0
  for (i = 1; i <= n; ++i) {
    f = file[i]
    mine = rank(folder(f))
    if (base(f) == "CMakeLists.txt") {
      # No library may name a higher library in its CMake file either.
      if (f !~ /^[^\/]*\/CMakeLists\.txt$/ || folder(f) == "service") continue
      text = ""
      while ((getline line < f) > 0) text = text " " line
      close(f)
      split("core models nhansu sales service", others, " ")
      for (k = 1; k <= 5; ++k) {
        other = others[k]
        if (rank(other) <= mine) continue
        rest = text
        while (match(rest, /target_link_libraries\([^)]*/)) {
          call = " " substr(rest, RSTART + 22, RLENGTH - 22) " "
          rest = substr(rest, RSTART + RLENGTH)
          if (call ~ ("[^A-Za-z0-9_]" other "[^A-Za-z0-9_]")) {
            print "layer: " f " links " other > "/dev/stderr"
            status = 1
            break
          }
        }
      }
      continue
    }
    while ((getline line < f) > 0) {
      if (line !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"/) continue
      inc = line
      sub(/^[^"]*"/, "", inc)
      sub(/".*/, "", inc)
      name = base(inc)
      other = (name in owner) ? owner[name] : ((name in form) ? form[name] : "")
      if (other != "" && rank(other) > mine) {
        print "layer: " f " includes " inc " of " other "/" > "/dev/stderr"
        status = 1
      }
    }
    close(f)
  }
  if (status == 0) print "layers: ok"
  exit status
}'
