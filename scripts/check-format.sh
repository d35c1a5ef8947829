#!/usr/bin/env bash
# The format check: every C and C++ source of the tree against the committed
# .clang-format. Prints clang-format's findings and exits with 1 when a file
# differs; with --fix, formats the files in place instead. Checks the tree
# this script lies in; sources git ignores (build folders) are left out.
# CLANG_FORMAT names another clang-format program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (scripts/debian-packages.txt names its package)" >&2
  exit 1
fi
patterns=('*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Committed and new files alike, so that a file not yet committed is checked too.
    git ls-files -z --cached --others --exclude-standard -- "${patterns[@]}"
  else
    find . -path './build*' -prune -o -path './.*' -prune -o \
      \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -type f -print0
  fi
}
if [[ "${1:-}" == "--fix" ]]; then
  list_sources | xargs -0 -r "$clang_format" -i --style=file
else
  list_sources | xargs -0 -r "$clang_format" --dry-run -Werror --style=file
fi
