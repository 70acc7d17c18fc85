#!/usr/bin/env python3
"""The one-definition check of the headers: a class or struct defined at namespace scope in two
headers of the tree gives the program two layouts under one name. The compiler cannot see it (each
library compiles with one of them) and the linker keeps whichever constructor it meets first, so a
library builds its objects with the other's layout and crashes at run time. Each name defined in more
than one header is named with its files and lines, and the check fails.

    check_one_definition.py SOURCE_ROOT

Nested types (indented) and types inside a header's anonymous namespace are not counted; sources
(.cpp) keep their own types in anonymous namespaces, which a unity build already checks.
"""

import os
import re
import sys

DEFINITION = re.compile(r'^(?:struct|class)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_][A-Za-z_0-9]*)'
                        r'(?:\s+final)?\s*(?::(?!:)[^;{]*)?\{')
ANONYMOUS = re.compile(r'^namespace\s*\{')
SKIPPED = {'build', 'tests', 'bench', '.git', '.ci', 'scripts'}


def headers(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [s for s in subfolders
                         if s not in SKIPPED and not s.startswith('.') and not s.startswith('build')]
        for name in files:
            if name.endswith(('.h', '.hpp')):
                yield os.path.join(folder, name)


def definitions(path):
    anonymous = 0
    with open(path, encoding='utf-8', errors='replace') as source:
        for number, line in enumerate(source, 1):
            if ANONYMOUS.match(line):
                anonymous += 1
            elif anonymous and line.startswith('}') and 'namespace' in line:
                anonymous -= 1
            elif not anonymous:
                found = DEFINITION.match(line)
                if found:
                    yield found.group(1), number


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    places = {}
    for path in sorted(headers(root)):
        for name, number in definitions(path):
            places.setdefault(name, []).append(f'{os.path.relpath(path, root)}:{number}')
    clashes = {name: where for name, where in places.items() if len(where) > 1}
    for name, where in sorted(clashes.items()):
        print(f'{name} is defined in {len(where)} headers: ' + ', '.join(where))
    if clashes:
        return 1
    print(f'{len(places)} types, each defined in one header')
    return 0


if __name__ == '__main__':
    sys.exit(main())
