#!/usr/bin/env python3
"""Fails when a shown text of the sources has no finished English translation, or a Russian plural lacks a form.

    scripts/check-translations.py LUPDATE SOURCE-ROOT

The committed .ts files are copied, brought up to date from the sources with lupdate as the kelvora_lupdate
target does, and read: every English message must be finished and not empty (each plural with both forms),
every Russian plural must have its three forms, and no message of the copies may be missing from the files as
committed (a text added to the code but not yet to the translation).
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(path):
    """(context, source, comment) -> the translation element of every message of a .ts file."""
    found = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            key = (name, message.findtext('source'), message.findtext('comment') or '')
            found[key] = (message.get('numerus') == 'yes', message.find('translation'))
    return found


def problems(path, forms):
    said = []
    for (context, source, _), (numerus, translation) in messages(path).items():
        where = f'{path.name}: {context}: «{source}»'
        if translation is None or translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
            said.append(f'{where} is not translated')
        elif numerus:
            texts = [f.text for f in translation.iter('numerusform')]
            if len(texts) != forms or not all(texts):
                said.append(f'{where} needs {forms} plural forms')
        elif not (translation.text or '').strip():
            said.append(f'{where} has an empty translation')
    return said


def main(lupdate, root):
    root = pathlib.Path(root)
    said = []
    with tempfile.TemporaryDirectory() as work:
        for name, extra, forms in (('kelvora_en.ts', [], 2), ('kelvora_ru.ts', ['-pluralonly'], 3)):
            committed = root / 'i18n' / name
            fresh = pathlib.Path(work) / name
            shutil.copy(committed, fresh)
            subprocess.run([lupdate, '-silent', '-locations', 'none', '-no-obsolete', *extra, '-source-language',
                            'ru_RU', str(root / 'core'), str(root / 'ui'), str(root / 'app'), '-ts', str(fresh)],
                           check=True)
            missing = messages(fresh).keys() - messages(committed).keys()
            said += [f'{name}: {c}: «{s}» is not in the committed file' for c, s, _ in sorted(missing)]
            said += problems(fresh, forms)
    for line in said:
        print(line)
    return 1 if said else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
