#!/usr/bin/env python3
"""Checks that the folders under src/ include one another only downwards.

Each folder may include itself and the folders listed for it; a folder missing from the table,
or an include that goes up or sideways, fails with the file and line. Exit 0 when all is well.
"""
import pathlib
import re
import sys

# Lowest first. Each folder's own list says what it may include.
BELOW = {
    "platform": [],
    "formats": ["platform"],
    "items": ["formats", "platform"],
    "game": ["items", "formats", "platform"],
    "exchange": ["game", "items", "formats", "platform"],
    "cli": ["exchange", "game", "items", "formats", "platform"],
    "session": ["exchange", "game", "items", "formats", "platform"],
    "windows": ["session", "exchange", "game", "items", "formats", "platform"],
    "editor": ["windows", "session", "exchange", "game", "items", "formats", "platform"],
    "app": ["editor", "windows", "session", "cli", "exchange", "game", "items", "formats", "platform"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')


def main(source: pathlib.Path) -> int:
    faults = []
    for folder in sorted(p for p in source.iterdir() if p.is_dir()):
        if folder.name not in BELOW:
            faults.append(f"{folder}: a folder with no place among the layers")
            continue
        allowed = set(BELOW[folder.name]) | {folder.name}
        for file in sorted(folder.rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1) in BELOW and match.group(1) not in allowed:
                    faults.append(f"{file}:{number}: {folder.name} may not include {match.group(1)}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")))
