#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source includes a header of a library that its own library does not link, directly
# or through the libraries it links; when the plain C++ layers include Qt; and when the link graph
# that CMake builds is not the one ruled below (so that the rule and the build cannot drift apart).
#
#   bash scripts/check_layers.sh [--root DIR] [--no-cmake] [--table]
#
# --root: the source tree to check (default: this repository). The link graph is read from
# DIR/src/CMakeLists.txt and, unless --no-cmake, from `cmake --graphviz` of a configure of DIR
# into a temporary folder (under a second; skipped with a note where it cannot configure).
# --table prints what each library may include.
set -euo pipefail
exec python3 - "$(dirname "$0")/.." "$@" <<'PY'
import fnmatch, os, re, shutil, subprocess, sys, tempfile

# The libraries of src/: the files each one owns (the most specific pattern wins) and the
# libraries it links. A library may include the headers of everything it reaches over links.
LAYERS = {
    "valdix_base":          (["base/*"], []),
    "valdix_chrom":         (["chrom/*"], ["valdix_base"]),
    "valdix_calc":          (["calc/*"], ["valdix_chrom"]),
    "valdix_report":        (["report/*"], ["valdix_calc"]),
    "valdix_history":       (["history/*"], ["valdix_report"]),
    "valdix_sign":          (["sign/*"], ["valdix_report"]),
    # platform/ holds two libraries: the Qt Core part valdix-cli runs on, and the window part.
    "valdix_platform_core": (["platform/app_data.*", "platform/file_filter.*", "platform/ini_text.*",
                              "platform/native_path.*", "platform/qsettings_store.*",
                              "platform/regional.*", "platform/language.*"], ["valdix_calc"]),
    "valdix_platform":      (["platform/*"], ["valdix_platform_core"]),
    "valdix_reportqt":      (["report/qt/*"], ["valdix_report", "valdix_platform"]),
    "valdix_ui":            (["ui/*"], ["valdix_reportqt", "valdix_history", "valdix_sign"]),
    "valdix":               (["ui/main.cpp"], ["valdix_ui"]),
    "valdix-cli":           (["cli/*"], ["valdix_platform_core", "valdix_history"]),
    "valdix-cli-report":    (["cli/report_module.*"], ["valdix_reportqt"]),
    "valdix-cli-sign":      (["cli/sign_module.*"], ["valdix_sign"]),
}
# Plain C++, no Qt.
NO_QT = {"valdix_base", "valdix_chrom", "valdix_calc", "valdix_report", "valdix_history",
         "valdix_sign"}
# valdix-cli loads its report module at run time instead of linking it: it may include the
# module's interface header, which therefore must itself stay within valdix-cli's reach.
LOADS = {("valdix-cli", "valdix-cli-report"): ["cli/report_module.h"],
         ("valdix-cli", "valdix-cli-sign"): ["sign/signing.h"]}
# The two programs stand side by side: neither may reach the other.
APART = [({"valdix-cli", "valdix-cli-report", "valdix-cli-sign"}, {"valdix_ui", "valdix"})]
# Targets of src/CMakeLists.txt that own no folder.
NOT_LAYERS = {"valdix_core"}  # everything below Qt, for the tests, benchmarks and fuzz targets

args = sys.argv[1:]
root = args.pop(0)
use_cmake, print_table = True, False
while args:
    a = args.pop(0)
    if a == "--root" and args:
        root = args.pop(0)
    elif a == "--no-cmake":
        use_cmake = False
    elif a == "--table":
        print_table = True
    else:
        sys.exit(f"usage: check_layers.sh [--root DIR] [--no-cmake] [--table] (not {a})")
src = os.path.join(root, "src")
errors = []


def reach(target):
    seen, todo = set(), [target]
    while todo:
        t = todo.pop()
        if t not in seen:
            seen.add(t)
            todo.extend(LAYERS[t][1])
    return seen


def owner(path):
    best = None
    for target, (patterns, _) in LAYERS.items():
        for p in patterns:
            if fnmatch.fnmatchcase(path, p) and (best is None or len(p) > len(best[1])):
                best = (target, p)
    return best and best[0]


REACH = {t: reach(t) for t in LAYERS}
for left, right in APART:
    for t in left:
        if REACH[t] & right:
            errors.append(f"table: {t} reaches {', '.join(sorted(REACH[t] & right))}")

if print_table:
    for t in LAYERS:
        below = sorted(REACH[t] - {t}, key=list(LAYERS).index)
        print(f"{t:21} {' '.join(LAYERS[t][0])}\n{'':21} may include: {', '.join(below) or '-'}")


# --- the link graph of src/CMakeLists.txt, as written -------------------------------------
def cmake_commands(text):
    text = re.sub(r"#[^\n]*", "", text)
    for m in re.finditer(r"\b(\w+)\s*\(", text):
        depth, i = 1, m.end()
        while depth and i < len(text):
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        yield m.group(1).lower(), text[m.end():i - 1]


def names(arg_text):
    return re.findall(r"[A-Za-z0-9_.:/+-]+", arg_text)


def compare(where, links):
    """links: {target: set of targets} as the build has them, for the targets in LAYERS."""
    for t in LAYERS:
        if t not in links:
            errors.append(f"{where}: no target {t}")
            continue
        have, ruled = links[t], set(LAYERS[t][1])
        loads = {b for (a, b) in LOADS if a == t}
        for extra in sorted(have - ruled - loads):
            errors.append(f"{where}: {t} links {extra}, which the layer table does not allow")
        for missing in sorted(ruled - have):
            errors.append(f"{where}: {t} does not link {missing}, which the layer table says it does")


cmakelists = os.path.join(src, "CMakeLists.txt")
with open(cmakelists, encoding="utf-8") as f:
    commands = list(cmake_commands(f.read()))
written, sources = {}, {}
for cmd, body in commands:
    words = names(body)
    if cmd in ("add_library", "add_executable", "target_sources") and words:
        if cmd != "target_sources":
            written.setdefault(words[0], set())
        sources.setdefault(words[0], []).extend(w for w in words[1:] if re.search(r"\.(h|cpp)$", w))
for cmd, body in commands:
    words = names(body)
    if cmd == "target_link_libraries" and words and words[0] in written:
        known = set(written) - NOT_LAYERS
        written[words[0]] |= {w for w in words[1:] if w in known}
        if words[0] in NO_QT and any(w.startswith(("Qt6::", "Qt::")) for w in words[1:]):
            errors.append(f"src/CMakeLists.txt: {words[0]} links Qt")
for t in sorted(set(written) - set(LAYERS) - NOT_LAYERS):
    errors.append(f"src/CMakeLists.txt: target {t} is not in the layer table")
compare("src/CMakeLists.txt", {t: v for t, v in written.items() if t in LAYERS})
for t, files in sources.items():
    for path in files:
        if t in LAYERS and owner(path) != t:
            errors.append(f"src/CMakeLists.txt: {path} is built into {t}, the layer table has it in {owner(path)}")

# --- the link graph CMake evaluates ---------------------------------------------------------
if use_cmake:
    cmake = shutil.which("cmake")
    with tempfile.TemporaryDirectory() as tmp:
        dot = os.path.join(tmp, "graph.dot")
        run = cmake and subprocess.run(
            [cmake, "-S", root, "-B", os.path.join(tmp, "build"), "-DVALDIX_BUILD_GUI=ON",
             "-DVALDIX_BUILD_TESTS=OFF", f"--graphviz={dot}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if not run or run.returncode != 0 or not os.path.exists(dot):
            print("layers: CMake could not configure here; the link graph is read from "
                  "src/CMakeLists.txt only", file=sys.stderr)
        else:
            evaluated = {}
            with open(dot, encoding="utf-8") as f:
                for line in f:
                    m = re.search(r'^\s*"node\d+" \[ label = "([^"]+)"', line)
                    if m:
                        evaluated.setdefault(m.group(1), set())
                    m = re.search(r"//\s*(\S+) -> (\S+)\s*$", line)
                    if m:
                        evaluated.setdefault(m.group(1), set()).add(m.group(2))
            compare("cmake", {t: v & set(LAYERS) for t, v in evaluated.items() if t in LAYERS})
            for t in NO_QT:
                if any(d.startswith(("Qt6::", "Qt::")) for d in evaluated.get(t, ())):
                    errors.append(f"cmake: {t} links Qt")

# --- the includes -----------------------------------------------------------------------------
include = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
files = {}
for d, _, names_ in os.walk(src):
    for n in names_:
        if n.endswith((".h", ".cpp")):
            path = os.path.relpath(os.path.join(d, n), src).replace(os.sep, "/")
            with open(os.path.join(d, n), encoding="utf-8", errors="replace") as f:
                files[path] = [(no, m.group(1), m.group(2)) for no, line in enumerate(f, 1)
                               if (m := include.match(line))]
loaded = {h: a for (a, _), hs in LOADS.items() for h in hs}
for path in sorted(files):
    mine = owner(path)
    if mine is None:
        errors.append(f"{path}: in no library of the layer table")
        continue
    # A loaded module's interface header is compiled into the loader as well.
    checked_as = [mine] + ([loaded[path]] if path in loaded else [])
    for no, quote, header in files[path]:
        if quote == "<" and mine in NO_QT and re.match(r"Q[A-Za-z]", header):
            errors.append(f"{path}:{no}: Qt header <{header}> in {mine}, which is plain C++")
        theirs = owner(header) if "/" in header else None
        if theirs is None:
            continue  # system, generated (ui_*.h) and third-party headers
        for t in checked_as:
            if theirs not in REACH[t] and loaded.get(header) != t:
                errors.append(f"{path}:{no}: includes {header} ({theirs}), which {t} does not link")

for e in errors:
    print(e)
if errors:
    sys.exit(1)
print(f"layers: {len(files)} sources include only what their library links")
PY
