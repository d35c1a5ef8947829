#!/usr/bin/env bash
# Pictures of the program for people: the card shelf, the editor with a
# card, the inspector and the print panel, as PNG files.
#
#   scripts/screenshots.sh [build folder] [picture folder]
#
# The build folder defaults to ./build, the picture folder to
# docs/screenshots. The program runs on Qt's offscreen platform unless
# QT_QPA_PLATFORM names another ("xcb" under xvfb-run). Run it by hand when
# the window changes, and commit the pictures.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
pictures="${2:-$here/docs/screenshots}"
program="$build/tests/journeys/test_journeys"
if [[ ! -x "$program" ]]; then
  echo "screenshots.sh: no $program; build the tests first" >&2
  exit 2
fi
mkdir -p "$pictures"
pictures="$(cd "$pictures" && pwd)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# A home of its own, so that the pictures never show the user's cards.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export MERROWICK_JOURNEY_HOME="$home"
"$program" --merrowick-child-part JourneyScreenshots "$pictures"
for picture in shelf editor inspector print-panel; do
  if [[ ! -s "$pictures/$picture.png" ]]; then
    echo "screenshots.sh: $picture.png was not written" >&2
    exit 1
  fi
done
echo "screenshots.sh: pictures written to $pictures"
