#!/usr/bin/env python3
"""Whether the HTML import keeps the words a browser shows, on real pages.

Each page goes through `pelapad-bench html-import` (the program's own import) and back to text
through `pelapad-bench rtf-runs`; LibreOffice's reading of the same page (soffice --convert-to
txt) is the reference. The addresses that the import shows in front of each link ("<page.html>")
are taken out first. Words are compared as multisets: a word of the import that the reference
lacks is "extra", one the reference has and the import lacks is "missing"; an extra word that is
two words of the reference put together counts as "joined". Pages whose charset or list
numbering LibreOffice reads otherwise show up as differences too; the report names each page.

Usage: bench/html_import_words.py [BUILD_DIR] [PAGE_OR_FOLDER ...]   (default /usr/share/doc)
"""

import collections
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile


def pages_under(paths):
    found = []
    for path in paths:
        if os.path.isfile(path):
            found.append(path)
            continue
        for root, _, files in os.walk(path):
            for name in files:
                full = os.path.join(root, name)
                if name.endswith(('.html', '.htm')) and os.path.isfile(full):
                    found.append(full)
    return sorted(found)


def reference_texts(work, count):
    """LibreOffice's text of every page, in one run (again for what a crash left out)."""
    profile = 'file://' + os.path.join(work, 'profile')
    out = os.path.join(work, 'txt')
    for _ in range(3):
        todo = [os.path.join(work, 'p%04d.html' % i) for i in range(count)
                if not os.path.exists(os.path.join(out, 'p%04d.txt' % i))]
        if not todo:
            break
        subprocess.run(['soffice', '-env:UserInstallation=' + profile, '--headless', '--convert-to',
                        'txt:Text (encoded):UTF8', '--outdir', out] + todo,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def imported_text(bench, page, work):
    rtf = os.path.join(work, 'page.rtf')
    subprocess.run([bench, 'html-import', page, rtf], check=True)
    runs = subprocess.run([bench, 'rtf-runs', rtf], check=True, capture_output=True,
                          env=dict(os.environ, QT_QPA_PLATFORM='offscreen')).stdout.decode()
    units = []
    for line in runs.split('\n'):
        if line == 'par':
            units.append('\n')
        elif line.startswith('run\t'):
            for code in line.split('\t', 5)[5].split(' '):
                if code.startswith('U+'):
                    units.append(chr(int(code[2:], 16)))
                elif code:
                    units.append(bytes([int(code, 16)]).decode('cp1252', errors='replace'))
    return ''.join(units).encode('utf-16', 'surrogatepass').decode('utf-16', errors='replace')


HREF = re.compile(r'href\s*=\s*"([^"]*)"', re.I)
REFERENCE = re.compile(r'&(#[0-9]+|#x[0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);')
LIST_MARK = re.compile(r'^([0-9]+|[A-Za-z])\.$|^[•◦▪○■]$')
# The import keeps a reference for "<" as the page writes it; a published page shows "<" there.
LESS_THAN = re.compile(r'&(lt;?|#0*60;?|#[xX]0*3[cC];?)')


def without_link_addresses(text, page_html):
    addresses = {re.sub(r'[\r\n\t]', '', h) for h in HREF.findall(page_html)}
    for address in sorted(addresses, key=len, reverse=True):
        if address:
            text = text.replace('<' + html.unescape(address.lower()) + '>', '')
    return LESS_THAN.sub('<', text)


def main():
    args = sys.argv[1:]
    build = args.pop(0) if args and os.path.isdir(args[0]) and os.path.exists(
        os.path.join(args[0], 'pelapad-bench')) else os.path.join(os.path.dirname(__file__), '..', 'build')
    bench = os.path.realpath(os.path.join(build, 'pelapad-bench'))
    pages = pages_under(args or ['/usr/share/doc'])
    if not shutil.which('soffice'):
        sys.exit('html_import_words: LibreOffice (soffice) is needed for the reference text')
    work = tempfile.mkdtemp()
    try:
        for i, page in enumerate(pages):
            shutil.copyfile(page, os.path.join(work, 'p%04d.html' % i))
        reference_texts(work, len(pages))
        totals = collections.Counter()
        report = []
        for i, page in enumerate(pages):
            ref_path = os.path.join(work, 'txt', 'p%04d.txt' % i)
            if not os.path.exists(ref_path):
                continue
            raw = open(page, 'rb').read().decode('utf-8', errors='replace')
            ours = without_link_addresses(imported_text(bench, os.path.join(work, 'p%04d.html' % i), work), raw)
            ref = open(ref_path, encoding='utf-8-sig').read()
            ours_words = collections.Counter(w for w in ours.split() if not LIST_MARK.match(w))
            ref_words = collections.Counter(w for w in ref.split() if not LIST_MARK.match(w))
            extra = ours_words - ref_words
            missing = ref_words - ours_words
            joined = sum(k for w, k in extra.items()
                         if any(w[:j] in ref_words and w[j:] in ref_words for j in range(1, len(w))))
            references = sum(k for w, k in extra.items() if REFERENCE.search(w))
            totals.update(pages=1, words=sum(ref_words.values()), extra=sum(extra.values()),
                          missing=sum(missing.values()), joined=joined, references=references,
                          differing=1 if extra or missing else 0)
            if extra or missing:
                report.append((sum(extra.values()) + sum(missing.values()), page, extra.most_common(4),
                               missing.most_common(4)))
        for _, page, extra, missing in sorted(report, reverse=True):
            print('%s\n    extra %s\n    missing %s' % (page, extra, missing))
        print('pages %(pages)d, words of the reference %(words)d; pages that differ %(differing)d: '
              'words extra %(extra)d, missing %(missing)d, joined %(joined)d, '
              'references left undecoded %(references)d' % totals)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
