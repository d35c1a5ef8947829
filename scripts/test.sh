#!/usr/bin/env bash
# Sets up the machine and the build, then runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "${MERROWICK_BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --no-tests=error --output-on-failure --parallel "$(nproc)" "$@"
