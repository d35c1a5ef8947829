#!/usr/bin/env bash
# Sets up the machine and the build, then starts Merrowick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
exec "${MERROWICK_BUILD_DIR:-$root/build}/app/merrowick" "$@"
