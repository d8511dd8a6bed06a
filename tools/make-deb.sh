#!/usr/bin/env bash
# Builds the Debian package, unsigned, puts it in dist/ and checks it with lintian, saying
# one line per step; the steps' whole output goes to a log, kept as dist/make-deb.log only
# when a step fails. dpkg-buildpackage writes its results into the directory above the
# source, so it builds a copy of the tree in a temporary directory, and the directory above
# this one stays as it was. Usage: tools/make-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="zudapp_${version}_${arch}.deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/make-deb.log"
mkdir -p dist
rm -f dist/make-deb.log

# Runs a step with its output in the log; when it fails, keeps the log in dist/ and shows
# its end.
step() {
  local what=$1
  shift
  echo "zudapp: $what"
  if ! "$@" >>"$log" 2>&1; then
    cp "$log" dist/make-deb.log
    tail -n 20 "$log" >&2
    echo "zudapp: $what failed; the whole log is dist/make-deb.log" >&2
    exit 1
  fi
}

# The copy: in a git checkout, the files git tracks or would track, as they are now (no
# build trees, no dist/); elsewhere, everything but those.
copy_tree() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do
        if [ -e "$file" ]; then printf '%s\0' "$file"; fi
      done |
      tar -c --null --no-recursion -T - | tar -x -C "$1"
  else
    tar -c --exclude=./build --exclude='./build-*' --exclude=./dist . | tar -x -C "$1"
  fi
}

src="$work/zudapp-$version"
mkdir "$src"
step "copying the tree to build from" copy_tree "$src"

jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi
step "building the package (dpkg-buildpackage)" \
  bash -c 'cd "$1" && dpkg-buildpackage --no-sign -J"$2"' - "$src" "$jobs"

# Every compile has Debian's hardening, fortification among them: lintian cannot tell, for
# the program calls none of the functions that fortification checks (debian/zudapp.lintian-
# overrides).
fortified() {
  local compiles unfortified
  compiles=$(grep -E '/c\+\+ .* -c ' "$log" | wc -l)
  unfortified=$(grep -E '/c\+\+ .* -c ' "$log" | grep -vc -- '-D_FORTIFY_SOURCE=' || true)
  echo "compiles: $compiles, without -D_FORTIFY_SOURCE: $unfortified"
  [ "$compiles" -gt 0 ] && [ "$unfortified" -eq 0 ]
}
step "checking that every compile is hardened" fortified

# Errors and warnings fail; informational and pedantic tags are shown, so that a new one is
# seen, but for the one that stays, extra-license-file, which debian/docs names, with why.
lintian_out="$work/lintian.out"
step "checking it with lintian" bash -c \
  'lintian --fail-on error,warning --display-info --pedantic "$1" | tee "$2"' - \
  "$work/zudapp_${version}_${arch}.changes" "$lintian_out"
grep -v ': extra-license-file ' "$lintian_out" || true

cp "$work/$deb" dist/
echo "zudapp: built dist/$deb"
