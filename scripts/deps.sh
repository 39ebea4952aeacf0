#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are installed.
# As root it installs what is missing; otherwise it names the command to run.
# Usage: scripts/deps.sh [run|test|lint]
set -euo pipefail
what=${1:-test}
need=(g++ cmake ninja-build pkg-config libncurses-dev libcli11-dev)
# skelvn-batch: exact answer counts (GMP), the SAT solver of the answer search,
# the word lists by commonness of the difficulty rating.
need+=(libgmp-dev libcadical-dev scowl)
# skelvn-batch's ledger of the puzzles it made.
need+=(libsqlite3-dev)
# PDF pages, print queues and the system's paper size.
need+=(libcairo2-dev fonts-dejavu-core libcups2-dev libpaper-dev)
# The major version of the clang the fuzz build uses: the installed one, or
# the one the clang package brings when none is installed yet.
clang_version() {
  if command -v clang >/dev/null; then
    clang -dumpversion | cut -d. -f1
  else
    apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' |
      head -n 1
  fi
}
if [ "$what" = test ] || [ "$what" = lint ]; then
  need+=(libgtest-dev libgmock-dev libbenchmark-dev tmux clang wamerican poppler-utils chromium)
  # libFuzzer and the sanitizers' runtimes of that clang.
  version=$(clang_version)
  if [ -n "$version" ]; then
    need+=("libclang-rt-$version-dev")
  else
    need+=(libclang-rt-dev)
  fi
  # A private print scheduler for the print tests.
  need+=(cups-daemon cups-client)
  # Renderers of the SVG and EPS drawings for their tests.
  need+=(librsvg2-bin ghostscript)
  # GNU time: the peak memory of skelvn-batch on a large collection.
  need+=(time)
  # The manual pages rendered by their test.
  need+=(groff man-db)
fi
# The lint: format and clang-tidy (it configures the build with the tests, so
# it needs their packages too).
if [ "$what" = lint ]; then
  need+=(clang-format clang-tidy)
fi
# The playable web page's browser tests: node and npm (npm ci installs
# puppeteer-core from tests/web/package-lock.json). A node that brings its own
# npm needs no Debian npm.
if [ "$what" = test ] || [ "$what" = lint ]; then
  need+=(nodejs)
  command -v npm >/dev/null || need+=(npm)
fi
missing=()
for p in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages: ${missing[*]}"
  echo "Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
