#!/usr/bin/env python3
"""What the build costs: each translation unit's compile time and peak memory, or a fresh build's whole.

  bench/compile-cost.py units BUILD_DIR [-j N] [--top N] [--match REGEX] [--flags "-g"] [--csv FILE]
      Compiles every translation unit of src/ and tests/ in BUILD_DIR's compile_commands.json once (or those
      whose path matches REGEX), with the compiler cache bypassed and the objects written to a scratch
      folder, and prints the heaviest by wall time and by peak resident memory. --flags adds compiler flags
      after the configured ones (e.g. "-g" for full debug information where the preset set -g1).
  bench/compile-cost.py headers BUILD_DIR [-j N] [--top N] [--match REGEX] [--csv FILE]
      Finds the headers of src/ and tests/ that the most files include (by count of #include lines naming
      them, or those whose path matches REGEX), and compiles a file that includes only that header with
      -fsyntax-only and the flags of one of its includers in BUILD_DIR's compile_commands.json. Prints each
      header's includers, preprocessed lines, seconds and peak memory, heaviest first, and what it costs the
      whole tree (includers x seconds): where a header trimmed pays back most.
  bench/compile-cost.py fresh BUILD_DIR [--preset dev] [-j N] [-- CMAKE_ARGS...]
      Configures BUILD_DIR from scratch with the preset, builds it all with the cache bypassed at N jobs (the
      Makefile's default, scripts/jobs.sh, when not given) and prints the wall time and the peak memory the
      build's processes held together. BUILD_DIR must not exist (it is a scratch tree; delete it after).
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIME = "/usr/bin/time"


def no_cache_env():
    env = dict(os.environ)
    env["CCACHE_DISABLE"] = "1"
    env.pop("CMAKE_C_COMPILER_LAUNCHER", None)
    env.pop("CMAKE_CXX_COMPILER_LAUNCHER", None)
    return env


def default_jobs():
    out = subprocess.run([os.path.join(ROOT, "scripts", "jobs.sh")], capture_output=True, text=True)
    try:
        return max(1, int(out.stdout.strip()))
    except ValueError:
        return 1


def timed(cmd, cwd, env, stats):
    """Runs cmd under /usr/bin/time, which writes its wall seconds and peak KB to stats: (process, s, KB)."""
    proc = subprocess.run([TIME, "-f", "%e %M", "-o", stats] + cmd, cwd=cwd, env=env, capture_output=True,
                          text=True)
    try:
        with open(stats) as f:
            last = f.read().strip().splitlines()[-1].split()
        return proc, float(last[0]), int(last[1])
    except (OSError, IndexError, ValueError):
        return proc, 0.0, 0


def load_db(build_dir):
    db_path = os.path.join(build_dir, "compile_commands.json")
    try:
        with open(db_path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"compile-cost: cannot read {db_path}: {e}")


def unit_command(entry, obj_path, extra_flags):
    """The entry's compiler line without a cache launcher or dependency files, writing obj_path."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if os.path.basename(args[0]) in ("ccache", "sccache"):
        args = args[1:]
    out, skip = [], False
    for i, a in enumerate(args):
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            if a == "-o":
                out += ["-o", obj_path]
            continue
        if a in ("-MD", "-MMD"):
            continue
        out.append(a)
    # After the configured flags, so that they win (the last -g level is the one used).
    return out + extra_flags


def measure(entry, scratch, extra_flags, env):
    rel = os.path.relpath(entry["file"], ROOT)
    obj = os.path.join(scratch, re.sub(r"[^A-Za-z0-9_.]", "_", rel) + ".o")
    stats = obj + ".time"
    proc, secs, kb = timed(unit_command(entry, obj, extra_flags), entry["directory"], env, stats)
    for p in (obj, stats):
        if os.path.exists(p):
            os.remove(p)
    return rel, secs, kb / 1024.0, proc.returncode, proc.stderr


def units(args):
    db = load_db(args.build_dir)
    match = re.compile(args.match) if args.match else None
    seen, todo = set(), []
    for e in db:
        rel = os.path.relpath(os.path.join(e["directory"], e["file"]), ROOT)
        if not rel.startswith(("src/", "tests/")) or rel in seen:
            continue
        if match and not match.search(rel):
            continue
        seen.add(rel)
        e = dict(e, file=os.path.join(ROOT, rel))
        todo.append(e)
    if not todo:
        sys.exit("compile-cost: no translation unit matched")
    extra = shlex.split(args.flags) if args.flags else []
    env = no_cache_env()
    print(f"compiling {len(todo)} translation units, {args.jobs} at a time, cache bypassed"
          + (f", extra flags {' '.join(extra)}" if extra else ""), flush=True)
    results, failed = [], []
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="compile-cost-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for rel, secs, mb, rc, err in pool.map(lambda e: measure(e, scratch, extra, env), todo):
            if rc != 0:
                failed.append((rel, err))
            else:
                results.append((rel, secs, mb))
    wall = time.monotonic() - start
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("file,seconds,peak_mb\n")
            for rel, secs, mb in sorted(results):
                f.write(f"{rel},{secs:.2f},{mb:.0f}\n")
    n = args.top
    print(f"\n{n} heaviest by time:")
    for rel, secs, mb in sorted(results, key=lambda r: -r[1])[:n]:
        print(f"  {secs:7.2f} s  {mb:7.0f} MB  {rel}")
    print(f"\n{n} heaviest by peak memory:")
    for rel, secs, mb in sorted(results, key=lambda r: -r[2])[:n]:
        print(f"  {mb:7.0f} MB  {secs:7.2f} s  {rel}")
    total = sum(r[1] for r in results)
    print(f"\n{len(results)} compiled in {wall:.0f} s wall, {total:.0f} s of compiler time")
    if args.max_seconds or args.max_mb:
        over = [r for r in results
                if (args.max_seconds and r[1] > args.max_seconds) or (args.max_mb and r[2] > args.max_mb)]
        for rel, secs, mb in over:
            print(f"over the limit: {rel} ({secs:.2f} s, {mb:.0f} MB)")
    for rel, err in failed:
        print(f"failed: {rel}\n{err}", file=sys.stderr)
    return 1 if failed else 0


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def project_files():
    """Every source and header of src/ and tests/, relative to the root."""
    out = []
    for top in ("src", "tests"):
        for dirpath, _, names in os.walk(os.path.join(ROOT, top)):
            out += [os.path.relpath(os.path.join(dirpath, n), ROOT) for n in names
                    if n.endswith((".h", ".hpp", ".cpp"))]
    return out


def resolve(name, includer, headers):
    """The project header an #include "name" in includer names: next to it, then under src/ or tests/."""
    for base in (os.path.dirname(includer), "src", "tests"):
        rel = os.path.normpath(os.path.join(base, name))
        if rel in headers:
            return rel
    return None


def syntax_command(entry, source):
    """The entry's compiler line checking source alone: no object, no dependency file, no cache."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if os.path.basename(args[0]) in ("ccache", "sccache"):
        args = args[1:]
    unit = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-MD", "-MMD", "-c") or os.path.normpath(os.path.join(entry["directory"], a)) == unit:
            continue
        out.append(a)
    return out + ["-fsyntax-only", source]


def header_cost(header, entry, scratch, env):
    source = os.path.join(scratch, re.sub(r"[^A-Za-z0-9_]", "_", header) + ".cpp")
    with open(source, "w") as f:
        f.write(f'#include "{os.path.join(ROOT, header)}"\n')
    cmd = syntax_command(entry, source)
    pre = subprocess.run(cmd[:-2] + ["-E", source], cwd=entry["directory"], env=env, capture_output=True,
                         text=True)
    lines = pre.stdout.count("\n") if pre.returncode == 0 else 0
    stats = source + ".time"
    proc, secs, kb = timed(cmd, entry["directory"], env, stats)
    return header, lines, secs, kb / 1024.0, proc.returncode, proc.stderr


def headers(args):
    db = load_db(args.build_dir)
    entries = {}
    for e in db:
        rel = os.path.relpath(os.path.normpath(os.path.join(e["directory"], e["file"])), ROOT)
        entries.setdefault(rel, e)
    files = project_files()
    header_set = {f for f in files if not f.endswith(".cpp")}
    includers, unit_of = {}, {}
    for path in files:
        try:
            with open(os.path.join(ROOT, path), errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        for name in INCLUDE.findall(text):
            h = resolve(name, path, header_set)
            if h is None:
                continue
            includers[h] = includers.get(h, 0) + 1
            if path in entries:
                unit_of.setdefault(h, path)
    match = re.compile(args.match) if args.match else None
    ranked = sorted((h for h in includers if (not match or match.search(h))), key=lambda h: -includers[h])
    todo = [h for h in ranked if h in unit_of][:args.top]
    if not todo:
        sys.exit("compile-cost: no included header matched")
    env = no_cache_env()
    print(f"checking the {len(todo)} most included headers alone, {args.jobs} at a time", flush=True)
    results, failed = [], []
    with tempfile.TemporaryDirectory(prefix="compile-cost-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for h, lines, secs, mb, rc, err in pool.map(
                lambda h: header_cost(h, entries[unit_of[h]], scratch, env), todo):
            if rc != 0:
                failed.append((h, err))
            else:
                results.append((h, includers[h], lines, secs, mb))
    results.sort(key=lambda r: -r[3])
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("header,includers,lines,seconds,peak_mb\n")
            for h, n, lines, secs, mb in results:
                f.write(f"{h},{n},{lines},{secs:.2f},{mb:.0f}\n")
    print(f"\n{'includers':>9} {'lines':>8} {'seconds':>8} {'MB':>6} {'tree s':>8}  header")
    for h, n, lines, secs, mb in results:
        print(f"{n:9d} {lines:8d} {secs:8.2f} {mb:6.0f} {n * secs:8.0f}  {h}")
    for h, err in failed:
        print(f"failed: {h}\n{err}", file=sys.stderr)
    return 1 if failed else 0


def tree_rss_kb(root_pid):
    """The resident memory of root_pid and all its descendants, from /proc."""
    children, rss = {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ppid = int(fields[1])
            pages = int(fields[21])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(name))
        rss[int(name)] = pages
    total, stack = 0, [root_pid]
    while stack:
        pid = stack.pop()
        total += rss.get(pid, 0)
        stack.extend(children.get(pid, []))
    return total * (os.sysconf("SC_PAGE_SIZE") // 1024)


def fresh(args):
    build_dir = os.path.abspath(args.build_dir)
    if os.path.exists(build_dir):
        sys.exit(f"compile-cost: {build_dir} exists; the fresh build needs a new folder")
    jobs = args.jobs or default_jobs()
    env = no_cache_env()
    configure = ["cmake", "--preset", args.preset, "-B", build_dir] + args.cmake_args
    if subprocess.run(configure, cwd=ROOT, env=env, stdout=subprocess.DEVNULL).returncode != 0:
        sys.exit("compile-cost: configure failed")
    print(f"building {build_dir} with {jobs} jobs, cache bypassed", flush=True)
    peak = [0]
    done = threading.Event()
    start = time.monotonic()
    proc = subprocess.Popen(["cmake", "--build", build_dir, "-j", str(jobs)], env=env,
                            stdout=subprocess.DEVNULL)

    def sample():
        while not done.is_set():
            peak[0] = max(peak[0], tree_rss_kb(proc.pid))
            done.wait(0.25)

    sampler = threading.Thread(target=sample)
    sampler.start()
    rc = proc.wait()
    wall = time.monotonic() - start
    done.set()
    sampler.join()
    print(f"fresh build: {wall:.0f} s wall, peak {peak[0] / 1024 / 1024:.2f} GB together, {jobs} jobs"
          + ("" if rc == 0 else f", FAILED ({rc})"))
    return rc


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="mode", required=True)
    u = sub.add_parser("units")
    u.add_argument("build_dir")
    u.add_argument("-j", "--jobs", type=int, default=1)
    u.add_argument("--top", type=int, default=5)
    u.add_argument("--match")
    u.add_argument("--flags")
    u.add_argument("--csv")
    u.add_argument("--max-seconds", type=float)
    u.add_argument("--max-mb", type=float)
    h = sub.add_parser("headers")
    h.add_argument("build_dir")
    h.add_argument("-j", "--jobs", type=int, default=1)
    h.add_argument("--top", type=int, default=30)
    h.add_argument("--match")
    h.add_argument("--csv")
    f = sub.add_parser("fresh")
    f.add_argument("build_dir")
    f.add_argument("--preset", default="dev")
    f.add_argument("-j", "--jobs", type=int)
    argv = sys.argv[1:]
    extra = argv[argv.index("--") + 1:] if "--" in argv else []
    args = p.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    args.cmake_args = extra
    if not shutil.which(TIME):
        sys.exit(f"compile-cost: {TIME} is needed (GNU time)")
    return {"units": units, "headers": headers, "fresh": fresh}[args.mode](args)


if __name__ == "__main__":
    sys.exit(main())
