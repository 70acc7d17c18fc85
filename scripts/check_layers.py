#!/usr/bin/env python3
"""The include check of the layer order: every `#include "..."` of a folder names a file of its own
folder or of a folder listed before it in the layout table of README.md (lowest first, a row's folders
left to right). An include of a higher folder is a back-arrow: each is named with its file and line,
and the check fails.

    check_layers.py SOURCE_ROOT

The table's rows are the order; only the folders it names are checked (build folders, scripts and
hidden folders are not code of a layer). An include is resolved as the compiler resolves a quoted one
here: beside the including file first, then from the source root; one that resolves to neither (a
system or generated header) names no folder and is not checked.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TABLE_ROW = re.compile(r'^\|(.*?)\|')
FOLDER = re.compile(r'`([A-Za-z0-9_]+)/[^`]*`')
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cc', '.cpp', '.cxx', '.inc')


def layer_order(root):
    """The top folders of the README's layout table in their order, each with its rank."""
    rank = {}
    in_layout = False
    with open(os.path.join(root, 'README.md'), encoding='utf-8') as readme:
        for line in readme:
            if line.startswith('## '):
                in_layout = line.strip() == '## Layout'
                continue
            if not in_layout:
                continue
            row = TABLE_ROW.match(line)
            if not row:
                continue
            for folder in FOLDER.findall(row.group(1)):
                if folder not in rank and os.path.isdir(os.path.join(root, folder)):
                    rank[folder] = len(rank)
    return rank


def top_folder(relative):
    return relative.split('/', 1)[0] if '/' in relative else ''


def resolve(root, including_dir, name):
    """The included file relative to the root, or None when it is none of the tree's files."""
    beside = os.path.normpath(os.path.join(including_dir, name))
    if os.path.isfile(beside):
        return os.path.relpath(beside, root).replace(os.sep, '/')
    from_root = os.path.normpath(os.path.join(root, name))
    if os.path.isfile(from_root):
        return os.path.relpath(from_root, root).replace(os.sep, '/')
    return None


def back_arrows(root, rank):
    found = []
    for folder in sorted(rank):
        for directory, subdirs, files in os.walk(os.path.join(root, folder)):
            subdirs[:] = sorted(d for d in subdirs if not d.startswith('.') and not d.startswith('build'))
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root).replace(os.sep, '/')
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, directory, match.group(1))
                        if target is None:
                            continue
                        target_folder = top_folder(target)
                        if target_folder in rank and rank[target_folder] > rank[folder]:
                            found.append(f'{relative}:{number}: {folder}/ includes "{match.group(1)}" of '
                                         f'{target_folder}/, a folder after it in the layout table')
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    rank = layer_order(root)
    if len(rank) < 2:
        print(f'no layout table with folders in {os.path.join(root, "README.md")}', file=sys.stderr)
        return 2
    found = back_arrows(root, rank)
    for arrow in found:
        print(arrow)
    if found:
        print(f'{len(found)} include(s) against the layer order: ' + ' < '.join(sorted(rank, key=rank.get)))
        return 1
    print('layer order kept: ' + ' < '.join(sorted(rank, key=rank.get)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
