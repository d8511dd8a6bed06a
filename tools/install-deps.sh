#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
# With NO_INSTALL=1 (`make test NO_INSTALL=1`), it installs nothing and names those missing.
# Usage: tools/install-deps.sh PACKAGE...
set -euo pipefail
missing=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "${NO_INSTALL:-0}" = 1 ]; then
  echo "zudapp: NO_INSTALL=1, so nothing is installed; these Debian packages are missing: ${missing[*]}" >&2
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  apt() { DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
elif command -v sudo >/dev/null 2>&1; then
  apt() { sudo DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
else
  echo "zudapp: these Debian packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi

echo "zudapp: installing Debian packages: ${missing[*]}"
# A package that is not found usually means the package lists are stale or absent.
if ! apt install -y --no-install-recommends "${missing[@]}"; then
  echo "zudapp: updating the package lists and trying again"
  apt update
  apt install -y --no-install-recommends "${missing[@]}"
fi
