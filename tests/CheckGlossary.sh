#!/usr/bin/env bash
# The glossary check on small trees: a tree with one term of each kind, then the same with a term taken out of
# the glossary or a table gone; each case wants the check's exit code and a line of its output.
#   bash tests/CheckGlossary.sh python3 scripts/check-glossary.py
set -u
python="$1"
check="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree whose core, in nested folders as the program's is, holds one term of every kind the check searches.
lay_tree() {
    local term
    tree="$work/$1"
    mkdir -p "$tree/core/lines" "$tree/core/store" "$tree/docs"
    cat >"$tree/core/lines/Section.h" <<'CPP'
inline const TLineKey Period{QStringLiteral("Period"), QStringLiteral("Period"), QStringLiteral("defPeriod")};
QString LineSectionName(int number)
{
    return QStringLiteral("Line_%1").arg(number);
}
CPP
    cat >"$tree/core/store/Keys.cpp" <<'CPP'
inline constexpr QLatin1StringView ValuesShowKey("ValuesShow");
const std::array<QString, 2> BirthKeys{QStringLiteral("Year"), QStringLiteral("Month")};
void Save() { Ini.WriteInteger(LinesSection, QStringLiteral("Mashtab"), State.Mashtab); }
inline constexpr std::array<TPointKindRow, 2> Rows{{
    {K::Start, u"начало", u"начало", u"0-", L("start"), StartParts, 0, 0, 0, K::Start},
    {K::Eighth, u"1/8", u"1/8", u"1/8", L(), EighthParts, 8, 4, 4, K::Eighth},
}};
const TCommandRow Commands[] = {{u"points", TCliCommand::Points, PointsBit}};
const TOption Options[] = {{QStringLiteral("--from"), PointsBit, PointsBit, DateForm()}};
CPP
    {
        printf '# Architecture\n\n`Outside` is not in the glossary.\n\n## Glossary\n\n'
        for term in Period defPeriod Line_ ValuesShow Year Month Mashtab начало start 1/8 points --from; do
            printf -- '- `%s` — an entry.\n' "$term"
        done
    } >"$tree/docs/ARCHITECTURE.md"
}

# expect NAME RC TEXT: runs the check over the tree; TEXT is a part of what it prints, empty for none.
expect() {
    local out got
    out=$("$python" "$check" "$tree" 2>&1)
    got=$?
    if [ "$got" -ne "$2" ] || { [ -n "$3" ] && ! printf '%s\n' "$out" | grep -qF -- "$3"; }; then
        failures=$((failures + 1))
        printf 'FAIL %s: wanted exit %s and "%s", got exit %s:\n%s\n' "$1" "$2" "$3" "$got" "$out"
    else
        printf 'ok   %s\n' "$1"
    fi
}

# drop TERM: takes the term's entry out of the glossary.
drop() {
    local doc="$tree/docs/ARCHITECTURE.md"
    grep -vxF -- "- \`$1\` — an entry." "$doc" >"$doc.kept" && mv "$doc.kept" "$doc"
}

lay_tree whole
expect "every term has its entry" 0 ""

for term in Mashtab defPeriod ValuesShow Month Line_ начало start 1/8 points --from; do
    lay_tree "without-$term"
    drop "$term"
    expect "an entry missing: $term" 1 "\`$term\` has no glossary entry"
done

lay_tree settings
drop Mashtab
expect "a missing settings key is named with its file" 1 \
    'core/store/Keys.cpp: the settings call `Mashtab` has no glossary entry'

lay_tree outside
sed -i 's/"Mashtab"/"Outside"/' "$tree/core/store/Keys.cpp"
expect "a term mentioned only before the glossary has no entry" 1 \
    'core/store/Keys.cpp: the settings call `Outside` has no glossary entry'

lay_tree moved
mkdir -p "$tree/core/chart/deep"
printf 'void Save() { Ini.WriteBool(LinesSection, QStringLiteral("flNew"), on); }\n' >"$tree/core/chart/deep/New.cpp"
expect "a new key deep in a moved folder" 1 'core/chart/deep/New.cpp: the settings call `flNew` has no glossary entry'

lay_tree key-namespace
mkdir -p "$tree/core/chart"
printf 'namespace ChartKeys {\ninline const QString Scale = QStringLiteral("Scale");\n}  // namespace ChartKeys\n' \
    >"$tree/core/chart/ChartKeys.h"
expect "a key in a namespace of keys" 1 'core/chart/ChartKeys.h: the key table `Scale` has no glossary entry'

lay_tree spelled-key
printf 'inline constexpr auto OpenKey = u"flOpen";\n' >"$tree/core/store/Open.h"
expect "a named key spelled as a plain text" 1 'core/store/Open.h: the named key `flOpen` has no glossary entry'

lay_tree no-commands
sed -i '/TCliCommand/d' "$tree/core/store/Keys.cpp"
expect "a table the search no longer finds" 1 'no command found under core/: the search no longer finds its table'

lay_tree no-section
sed -i 's/^## Glossary$/## Terms/' "$tree/docs/ARCHITECTURE.md"
expect "no glossary section" 1 'docs/ARCHITECTURE.md has no "## Glossary" section'

[ "$failures" -eq 0 ]
