#!/usr/bin/env bash
# Fails when units include each other in a circle. A unit is a header with its source (a source without a
# header of its own belongs to the unit whose name its name begins with, as MainWindowTime.cpp to MainWindow);
# an edge is an #include "…" of a file of another unit. Includes are found beside the including file first,
# then in every folder under the roots.
#   scripts/check-includes.sh [--allow "core/A core/B"]... [source-root [folder...]]
# A circle given with --allow, exactly those units, passes; an allowed one that is gone fails, so the list
# cannot keep a circle's place for it to come back.
set -euo pipefail

allowed=()
while [ $# -gt 0 ]; do
    case "$1" in
    --allow)
        allowed+=("$2")
        shift 2
        ;;
    *) break ;;
    esac
done
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
[ $# -gt 0 ] && shift
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(core ui)
cd "$root"

files=$(mktemp)
includes=$(mktemp)
trap 'rm -f "$files" "$includes"' EXIT
find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort >"$files"
# "file<TAB>included name" for every quoted include.
xargs -r -d '\n' grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' <"$files" |
    sed 's/^\([^:]*\):[^"]*"\([^"]*\)".*/\1\t\2/' >"$includes" || true

allow_list=$(printf '%s\n' "${allowed[@]+"${allowed[@]}"}")
awk -F '\t' -v allow_list="$allow_list" '
function dirname(p,    i) { i = match(p, /\/[^\/]*$/); return i ? substr(p, 1, i - 1) : "." }
function basename(p) { sub(/^.*\//, "", p); return p }
function stem(p) { sub(/\.[^.\/]*$/, "", p); return p }
# "a/./b/../c" is "a/c".
function normal(p,    n, parts, out, k, i) {
    n = split(p, parts, "/"); k = 0
    for (i = 1; i <= n; ++i) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") { --k; continue }
        out[++k] = parts[i]
    }
    p = ""
    for (i = 1; i <= k; ++i) p = p (i > 1 ? "/" : "") out[i]
    return p
}
function unit_of(path,    s, d, b, h, best, hb) {
    s = stem(path)
    if (s in header || path !~ /\.cpp$/) return s
    d = dirname(path); b = basename(s); best = ""
    for (h in header) {
        if (dirname(h) != d) continue
        hb = basename(h)
        if (index(b, hb) == 1 && length(hb) > length(best)) best = hb
    }
    return best == "" ? s : d "/" best
}
function resolve(from, name,    p, i) {
    p = normal(dirname(from) "/" name)
    if (p in present) return p
    for (i = 1; i <= ndirs; ++i) {
        p = normal(dirs[i] "/" name)
        if (p in present) return p
    }
    return ""
}
function sorted_words(text,    n, w, i, j, t, out) {
    n = split(text, w, " ")
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && w[j - 1] > w[j]; --j) { t = w[j]; w[j] = w[j - 1]; w[j - 1] = t }
    out = ""
    for (i = 1; i <= n; ++i) out = out (i > 1 ? " " : "") w[i]
    return out
}
FNR == NR {
    present[$0] = 1
    if ($0 ~ /\.h$/) header[stem($0)] = 1
    d = dirname($0)
    if (!(d in seen_dir)) { seen_dir[d] = 1; dirs[++ndirs] = d }
    next
}
{
    target = resolve($1, $2)
    if (target == "") next
    u = unit_of($1); v = unit_of(target)
    units[u] = 1; units[v] = 1
    if (u == v || ((u, v) in edge)) next
    edge[u, v] = $1 " includes " $2
    adj[u] = adj[u] " " v
}
END {
    n_allowed = split(allow_list, allowed_lines, "\n")
    for (i = 1; i <= n_allowed; ++i)
        if (allowed_lines[i] != "") allowed_set[sorted_words(allowed_lines[i])] = 1
    # What each unit reaches, by a walk from it; two units are in one circle when each reaches the other.
    for (u in units) {
        top = 0; stack[++top] = u
        while (top > 0) {
            x = stack[top--]
            m = split(adj[x], next_units, " ")
            for (i = 1; i <= m; ++i)
                if (!((u, next_units[i]) in reach)) { reach[u, next_units[i]] = 1; stack[++top] = next_units[i] }
        }
    }
    failed = 0
    for (u in units) {
        if (u in placed || !((u, u) in reach)) continue
        members = ""
        for (v in units)
            if (((u, v) in reach) && ((v, u) in reach)) { placed[v] = 1; members = members " " v }
        members = sorted_words(members)
        if (members in allowed_set) {
            print "known circle, allowed: " members
            allowed_found[members] = 1
            continue
        }
        failed = 1
        print "circle between units: " members
        m = split(members, member, " ")
        for (i = 1; i <= m; ++i)
            for (j = 1; j <= m; ++j)
                if ((member[i], member[j]) in edge) print "  " edge[member[i], member[j]]
    }
    for (a in allowed_set)
        if (!(a in allowed_found)) { failed = 1; print "no longer a circle, take it off the allowed list: " a }
    if (!failed) print "no circle between units"
    exit failed
}
' "$files" "$includes"
