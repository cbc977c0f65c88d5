#!/usr/bin/env bash
# Fails when a unit under core/ or ui/ (a header, with its sources) is not named in docs/ARCHITECTURE.md.
#   scripts/check-architecture.sh [source-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
doc="$root/docs/ARCHITECTURE.md"
missing=()
while IFS= read -r header; do
    unit=$(basename "$header" .h)
    # A unit is named as `Unit` or `Unit.h`, alone or in a list of several.
    grep -qE "\`$unit(\.h)?\`" "$doc" || missing+=("${header#"$root"/}")
done < <(find "$root/core" "$root/ui" -name '*.h' | sort)
if [ ${#missing[@]} -gt 0 ]; then
    echo "not named in docs/ARCHITECTURE.md:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
