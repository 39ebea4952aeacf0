#!/usr/bin/env bash
# Set-up of the browser tests: installs puppeteer-core and axe-core from the
# lockfile with `npm ci` into the directory given (in the build tree), unless
# the same lockfile is installed there already. The browser is the system's chromium.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=${1:?usage: install_modules.sh DIRECTORY}
command -v npm >/dev/null || { echo "npm is not installed (Debian: npm)" >&2; exit 1; }
mkdir -p "$target"
if [ -d "$target/node_modules/puppeteer-core" ] && [ -d "$target/node_modules/axe-core" ] && cmp -s "$here/package-lock.json" "$target/installed-lock.json"; then
  echo "the modules are installed from this lockfile already"
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$target/"
# npm keeps its cache under HOME; without one (a bare CI shell) it goes here.
[ -n "${HOME:-}" ] && [ -w "${HOME}" ] || export npm_config_cache="$target/npm-cache"
cd "$target"
# A registry that fails to answer once is asked again, at most three times.
for try in 1 2 3; do
  npm ci --no-audit --no-fund --loglevel=error && break
  [ "$try" = 3 ] && { echo "npm ci failed three times" >&2; exit 1; }
  sleep 5
done
cp package-lock.json installed-lock.json
