#!/usr/bin/env python3
"""Fails when a Russian text in the program's sources does not go through the translation system.

    scripts/check-shown-texts.py SOURCE-ROOT

Every string literal holding Cyrillic letters under core/, ui/ and app/ must be the text of tr(), of
QCoreApplication::translate(), of QT_TRANSLATE_NOOP() or QT_TR_NOOP() (continued literals included), or stand
on a line with a comment "// untranslated: why", or below such a comment line before the next empty line (a
token, a key, a file's own word, a text for readers of either language). Comments are not read.
"""

import pathlib
import re
import sys

CYRILLIC = re.compile('[\u0400-\u04FF]')
# What may stand before a shown text: the opening of a translating call, or its context argument.
TRANSLATING = re.compile(r'(?:\btr|\btranslate|\bQT_TRANSLATE_NOOP3?|\bQT_TR_NOOP|\bQT_TRANSLATE_N_NOOP3?|'
                         r'\bQT_TR_N_NOOP)\s*\(\s*(?:"(?:[^"\\]|\\.)*"\s*,\s*)?$')
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)


def literals(text):
    """(offset, literal, code before it on the logical statement) for every string literal, comments skipped."""
    code = []  # the text with comments blanked, offsets kept
    last = 0
    found = []
    for m in TOKEN.finditer(text):
        code.append(text[last:m.start()])
        token = m.group(0)
        if token.startswith('/'):
            code.append(' ' * len(token))
        else:
            code.append(token)
            if token.endswith('"'):
                found.append((m.start(), token))
        last = m.end()
    code.append(text[last:])
    return ''.join(code), found


def marked(lines, number):
    """Whether the line says why it stays untranslated, or a comment line above it does, with no empty line between."""
    if '// untranslated:' in lines[number]:
        return True
    for above in range(number - 1, -1, -1):
        line = lines[above].strip()
        if not line:
            return False
        if line.startswith('// untranslated:'):
            return True
    return False


def problems(path, root):
    text = path.read_text(encoding='utf-8')
    code, found = literals(text)
    lines = text.split('\n')
    said = []
    shown_until = -1  # the end of the last literal that was a translated text, for continued literals
    for offset, literal in found:
        before = code[:offset]
        continued = shown_until >= 0 and code[shown_until:offset].strip() == ''
        translated = continued or TRANSLATING.search(before[-400:]) is not None
        shown_until = offset + len(literal) if translated else -1
        if translated or not CYRILLIC.search(literal):
            continue
        number = text.count('\n', 0, offset)
        if marked(lines, number):
            continue
        said.append(f'{path.relative_to(root)}:{number + 1}: {literal} is not translated')
    return said


def main(root):
    root = pathlib.Path(root)
    said = []
    for folder in ('core', 'ui', 'app'):
        for path in sorted((root / folder).rglob('*')):
            if path.suffix in ('.cpp', '.h'):
                said += problems(path, root)
    for line in said:
        print(line)
    return 1 if said else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
