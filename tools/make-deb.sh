#!/usr/bin/env bash
# Builds the Debian package, unsigned, puts it in dist/ and checks it with lintian.
# dpkg-buildpackage writes its results into the directory above the source, so it builds
# a copy of the tree in a temporary directory, and the directory above this one stays as
# it was. Usage: tools/make-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="zudapp_${version}_${arch}.deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$work/zudapp-$version"
mkdir "$src"
# The copy: in a git checkout, the files git tracks or would track, as they are now (no
# build trees, no dist/); elsewhere, everything but those.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar -c --null --no-recursion -T - | tar -x -C "$src"
else
  tar -c --exclude=./build --exclude='./build-*' --exclude=./dist . | tar -x -C "$src"
fi

jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi
(cd "$src" && dpkg-buildpackage --no-sign -J"$jobs")

# Errors and warnings fail; informational and pedantic tags are shown too, so that a new
# one is seen (the one that stays, extra-license-file, is named in debian/docs, with why).
lintian --fail-on error,warning --display-info --pedantic "$work"/zudapp_"$version"_"$arch".changes

mkdir -p dist
cp "$work/$deb" dist/
echo "zudapp: built dist/$deb"
