#!/usr/bin/env bash
# Installs every Debian package listed in scripts/debian-packages.txt, then
# configures and builds the project into build/ (or $MERROWICK_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MERROWICK_BUILD_DIR:-$root/build}"

mapfile -t packages < <(grep -vE '^\s*(#|$)' "$root/scripts/debian-packages.txt")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests read and write numbers under a decimal-comma locale.
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" sed -i -E 's/^#[[:space:]]*(de_DE\.UTF-8[[:space:]]+UTF-8)/\1/' /etc/locale.gen
  grep -qE '^de_DE\.UTF-8[[:space:]]+UTF-8' /etc/locale.gen ||
    echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${MERROWICK_BUILD_TYPE:-RelWithDebInfo}" ${MERROWICK_CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
