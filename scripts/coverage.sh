#!/bin/sh
# Builds the coverage preset (gcc --coverage, -O0, build/coverage), runs the program's own scenarios over the
# sample content and prints, per folder of src/, the share of functions and lines those runs executed.
# The scenarios: the default run twice over one data folder, the offline run, `--offline --stage` of every
# stage of the stage tables (main, daily, tower and endless), the same stages online for a player who has
# settled a stage before, and the battle pool report.
# Usage: scripts/coverage.sh [BUILD_DIR]      (default build/coverage; needs cmake, gcc's gcov and python3)
# ARCLANE_COVERAGE_UNRUN="battle stage" (folders of src/) also lists, file by file, the functions of those
# folders that no run executed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/coverage"}
frames=${ARCLANE_COVERAGE_FRAMES:-20000}

[ -f "$build/CMakeCache.txt" ] || (cd "$root" && cmake --preset coverage >/dev/null)
cmake --build "$build" -j "$("$root/scripts/jobs.sh")" --target arclane
program="$build/src/main/arclane"
content="$root/content"

# The counters of earlier runs go, so the table shows these runs alone.
find "$build" -name '*.gcda' -delete
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=""
# A run that fails keeps its log, printed at the end.
run() {
  name=$1
  shift
  if "$program" --content "$content" "$@" >"$work/$name.log" 2>&1; then
    echo "run $name: ok"
  else
    rc=$?
    echo "run $name: exit code $rc"
    failed="$failed $name"
  fi
}

run default-1 --seed 7 --data "$work/default"
run default-2 --seed 7 --data "$work/default"
run offline --offline --seed 7 --data "$work/offline"
stages=$(python3 - "$content/Config_QUILLON" <<'EOF'
import json, sys
ids = []
for table in ("stage_config", "tower_stage_config", "infinite_stage_config"):
    with open(f"{sys.argv[1]}/{table}.json") as f:
        ids += [row["id"] for row in json.load(f)["array"]]
print(" ".join(str(i) for i in ids))
EOF
)
for stage in $stages; do
  run "stage-$stage" --offline --stage "$stage" --frames "$frames" --seed 11 --data "$work/stage-$stage"
done
# Online, every stage again for a player who has settled a stage before, so the server draws the stage's
# drops (the ultimate's power among them); each from a copy of that player, whose energy pays one entry.
run online-first --stage 10001 --frames "$frames" --seed 11 --data "$work/online-first"
for stage in $stages; do
  rm -rf "$work/online-$stage"
  cp -R "$work/online-first" "$work/online-$stage"
  run "online-stage-$stage" --stage "$stage" --frames "$frames" --seed 11 --data "$work/online-$stage"
done
run battle-pools --battle-pools --seed 5 --data "$work/pools"

# gcov reads each object's counters (JSON, one document per object, one after another on stdout); a source
# compiled into several objects (a header) counts a line or function as run when any of them ran it.
(cd "$build" && find . -name '*.gcda' -print0 | xargs -0 -r gcov --json-format --stdout 2>/dev/null) \
  >"$work/gcov.json"
python3 - "$root" "$work/gcov.json" "${ARCLANE_COVERAGE_UNRUN:-}" <<'EOF'
import json, os, sys
root = os.path.realpath(sys.argv[1])
unrun_folders = sys.argv[3].split()
names = {}
src = os.path.join(root, "src") + os.sep
lines, funcs = {}, {}
decoder = json.JSONDecoder()
with open(sys.argv[2]) as f:
    text = f.read()
docs, at = [], 0
while True:
    while at < len(text) and text[at].isspace():
        at += 1
    if at >= len(text):
        break
    try:
        doc, at = decoder.raw_decode(text, at)
    except ValueError:
        # Not a document (a message of gcov's): on to the next line.
        nl = text.find("\n", at)
        if nl < 0:
            break
        at = nl + 1
        continue
    docs.append(doc)
for doc in docs:
    cwd = doc.get("current_working_directory", "")
    for f in doc.get("files", []):
        path = os.path.realpath(os.path.join(cwd, f["file"]))
        if not path.startswith(src):
            continue
        rel = path[len(src):]
        ls = lines.setdefault(rel, {})
        for l in f.get("lines", []):
            ls[l["line_number"]] = ls.get(l["line_number"], False) or l["count"] > 0
        fs = funcs.setdefault(rel, {})
        for fn in f.get("functions", []):
            key = (fn["start_line"], fn["start_column"])
            fs[key] = fs.get(key, False) or fn["execution_count"] > 0
            names.setdefault((rel, key), fn.get("demangled_name", fn["name"]))
folders = {}
for rel in set(lines) | set(funcs):
    parts = rel.split(os.sep)
    keys = [parts[0]] + ([os.sep.join(parts[:2])] if len(parts) > 2 else [])
    for key in keys:
        t = folders.setdefault(key, [0, 0, 0, 0])
        t[0] += sum(funcs.get(rel, {}).values())
        t[1] += len(funcs.get(rel, {}))
        t[2] += sum(lines.get(rel, {}).values())
        t[3] += len(lines.get(rel, {}))
def pct(a, b):
    return f"{100.0 * a / b:5.1f}%" if b else "    -"
print(f"{'folder of src/':32} {'functions':>18} {'lines':>20}")
total = [0, 0, 0, 0]
for key in sorted(folders):
    fr, ft, lr, lt = folders[key]
    if os.sep not in key:
        total = [a + b for a, b in zip(total, folders[key])]
    indent = "  " if os.sep in key else ""
    print(f"{indent + key:32} {pct(fr, ft)} {fr:5}/{ft:<5} {pct(lr, lt)} {lr:6}/{lt:<6}")
print(f"{'all of src/':32} {pct(total[0], total[1])} {total[0]:5}/{total[1]:<5} {pct(total[2], total[3])} {total[2]:6}/{total[3]:<6}")
for folder in unrun_folders:
    prefix = folder.rstrip(os.sep) + os.sep
    for rel in sorted(r for r in funcs if r.startswith(prefix)):
        for key in sorted(k for k, ran in funcs[rel].items() if not ran):
            print(f"unrun {rel}:{key[0]} {names[(rel, key)]}")
EOF
if [ -n "$failed" ]; then
  for name in $failed; do
    echo "---- $name: the last lines of its log"
    tail -n 15 "$work/$name.log"
  done
  echo "runs that failed:$failed"
  exit 1
fi
