#!/usr/bin/env python3
"""Fails when a key or token the program keeps in core/ has no entry in the glossary of docs/ARCHITECTURE.md.

    scripts/check-glossary.py [source-root]

Core is searched recursively, so the units may move between folders. A term is taken from:
  - a settings call with a literal key: Ini.ReadInteger(section, QStringLiteral("Mashtab"), ...);
  - a named key or section: QString FooKey = QStringLiteral("x"), QLatin1StringView FooKey("x"), auto FooKey = u"x";
  - a key table: a TLineKey, a TPlaceKeys, an array named ...Keys or a namespace named ...Key(s), every text in it;
  - a function making keys or sections, ...Key() or ...SectionName(): the literal text before any %;
  - a row of the point kinds' table: its token and its command line word;
  - the command line's tables: its commands and its options.
A term has its entry when it stands in backticks in the glossary; every kind of source must yield a term, so
a search that no longer finds its table fails too.
"""

import pathlib
import re
import sys

STRING = r'"((?:[^"\\]|\\.)*)"'
SOURCES = {
    'settings call': (
        re.compile(r'\b(?:Read|Write)(?:Integer|Bool|String)\(\s*[^,;()]+,\s*QStringLiteral\(' + STRING), None),
    'named key': (
        re.compile(r'\b(?:QString|QStringView|QLatin1String|QLatin1StringView|auto|char16_t\s*\*)\s+\w*(?:Key|Section)'
                   r'\s*(?:=\s*)?(?:(?:QStringLiteral|QLatin1StringView|QLatin1String)?[({]\s*)?u?' + STRING),
        None),
    # A key type's rows, an array named ...Keys, or every text of a namespace named ...Key or ...Keys.
    'key table': (
        re.compile(r'\b(TLineKey|TPlaceKeys|std::array<[^;{}]*?>)\s+(\w+)\s*\{(.*?)\};'
                   r'|\bnamespace\s+(\w*Keys?)\s*\{(.*?)\n\}', re.S),
        'table'),
    'key maker': (re.compile(r'\bQString\s+\w*(?:Key|SectionName)\s*\([^)]*\)\s*\{(.*?)\n\}', re.S), 'maker'),
    # The token, then the command line word when the row has one.
    'point kind': (
        re.compile(r'\{\s*(?:K|TPointKind)::\w+,\s*u' + STRING
                   + r'(?:[^\n]*?\b(?:L|QLatin1StringView)\("(\w*)"\))?'),
        'kind'),
    'command': (re.compile(r'\{\s*u' + STRING + r',\s*TCliCommand::'), None),
    'option': (re.compile(r'\{\s*QStringLiteral\("(--[\w-]+)"\)'), None),
}
# A text in a table, however it is spelled: QStringLiteral("x"), QLatin1StringView("x"), u"x", "x".
LITERAL = re.compile(r'(?<![\w"])u?' + STRING)


def terms_of(kind, match):
    if kind is None:
        return [match.group(1)]
    if kind == 'table':
        typed, name, body, space, inside = match.groups()
        if space:
            return literal_terms(inside)
        keyed = typed in ('TLineKey', 'TPlaceKeys') or re.search(r'Keys?$', name)
        return literal_terms(body) if keyed else []
    if kind == 'maker':
        return [t.split('%')[0] for t in literal_terms(match.group(1)) if t.split('%')[0]]
    return [t for t in match.groups() if t]


def literal_terms(text):
    return [m.group(1) for m in LITERAL.finditer(text)]


def collect(core):
    found = {kind: {} for kind in SOURCES}
    for path in sorted(core.rglob('*')):
        if path.suffix not in ('.h', '.cpp') or not path.is_file():
            continue
        text = path.read_text(encoding='utf-8')
        for kind, (pattern, how) in SOURCES.items():
            for match in pattern.finditer(text):
                for term in terms_of(how, match):
                    found[kind].setdefault(term, path)
    return found


def glossary_of(architecture):
    text = architecture.read_text(encoding='utf-8')
    start = text.find('\n## Glossary\n')
    if start < 0:
        return None
    end = text.find('\n## ', start + 1)
    return text[start:] if end < 0 else text[start:end]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    glossary = glossary_of(root / 'docs' / 'ARCHITECTURE.md')
    if glossary is None:
        print('docs/ARCHITECTURE.md has no "## Glossary" section')
        return 1
    failed = False
    for kind, terms in collect(root / 'core').items():
        if not terms:
            print(f'no {kind} found under core/: the search no longer finds its table')
            failed = True
        for term, path in sorted(terms.items()):
            if f'`{term}`' not in glossary:
                print(f'{path.relative_to(root)}: the {kind} `{term}` has no glossary entry')
                failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
