#!/usr/bin/env python3
"""The layering check: every #include of the sources against the layer table.

A folder uses the folders of the layers below its own, never those above it
and never a folder beside it, except where SIDEWAYS allows it. The headers of
the Linux libraries appear only where LINUX_HEADERS_ALLOWED says.

The table is the one place a new folder is added; a source file in a folder
the table does not name fails the check. Run without arguments to check the
tree this script lies in (exit status 1 and one line per finding when any
include breaks a rule), or with --root DIR for another tree.
"""

import argparse
import os
import re
import sys

# Bottom up. Folders on one line form a band: they stand beside each other.
LAYERS = [
    ["platform/framework"],
    ["platform/runtime"],
    ["platform/corefoundation"],
    ["platform/coregraphics"],
    # Text is drawn into and images are read as Core Graphics objects.
    ["platform/coretext", "platform/imageio", "platform/archive"],
    ["platform/native"],
    ["platform/coreimage"],
    ["platform/framework/ui"],
    ["platform/framework/web"],
    ["blockbridge", "shareagent"],
    ["bridge/cf"],
    ["bridge/cocoa"],
    ["graphics"],
    ["model"],
    ["storage", "imageio", "images", "elements"],
    # The interface kit: windows and controls, no program state.
    ["ui"],
    # The application shell's services that the windows above share.
    ["app/shared"],
    ["editor", "inspector", "library", "print", "share", "services"],
    ["app"],
    ["tests", "bench", "fuzz", "tools/resourcegen"],
]

# The includes a folder may make of a folder beside it.
SIDEWAYS = {
    "storage": {"images", "imageio"},
    "images": {"imageio"},
    "inspector": {"editor"},
}

# Folders (and single files) whose sources may include anything of the tree.
UNRESTRICTED = {"tests", "bench", "fuzz", "tools/resourcegen"}

# Where the headers of Qt, libvips, exiv2, libzip, fontconfig, FreeType,
# hunspell, boost and libplist may appear.
LINUX_HEADERS_ALLOWED = ["platform/", "blockbridge/", "shareagent/", "tests/", "bench/", "fuzz/", "tools/resourcegen/", "app/main.cpp"]
LINUX_HEADER = re.compile(
    r"^(Q[A-Z]\w*(\.h)?|Qt\w+/.*|vips/.*|exiv2/.*|zip\.h|zipconf\.h|fontconfig/.*|ft2build\.h|hunspell/.*|boost/.*|plist/.*|librsvg/.*|cairo.*\.h)$")

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

LEVEL = {folder: level for level, band in enumerate(LAYERS) for folder in band}


def folder_of(path):
    """The table's folder holding `path` (the longest one that is a prefix), or None."""
    best = None
    for folder in LEVEL:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def linux_headers_allowed(path):
    return any(path == place or (place.endswith("/") and path.startswith(place)) for place in LINUX_HEADERS_ALLOWED)


def check_include(path, delimiter, name):
    """The rule that `#include <name>` or `#include "name"` in `path` breaks, or None."""
    own = folder_of(path)
    if delimiter == "<":
        if LINUX_HEADER.match(name) and not linux_headers_allowed(path):
            return "Linux library header <%s> outside platform/, the helper programs, tests, benchmarks and " \
                   "app/main.cpp" % name
        return None
    if "/" not in name:
        return None  # beside the including file
    used = folder_of(name)
    if own is None or used is None or own == used or own in UNRESTRICTED:
        return None
    if LEVEL[used] < LEVEL[own]:
        return None
    if LEVEL[used] > LEVEL[own]:
        return "%s/ includes %s/, a layer above its own" % (own, used)
    if used in SIDEWAYS.get(own, ()):
        return None
    return "%s/ includes %s/, a folder beside it that the table does not allow" % (own, used)


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".") and
                               not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def check_tree(root):
    findings = []
    for path in source_files(root):
        if folder_of(path) is None:
            if "/" in path:
                findings.append("%s: in a folder the layer table does not name" % path)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                rule = check_include(path, match.group(1), match.group(2))
                if rule:
                    findings.append("%s:%d: %s" % (path, number, rule))
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    findings = check_tree(args.root)
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
