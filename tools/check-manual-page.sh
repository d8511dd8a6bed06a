#!/usr/bin/env bash
# Checks the manual page: groff reads it without a warning, and its header names the
# program's version. Usage: tools/check-manual-page.sh GROFF PAGE VERSION
set -euo pipefail
groff=$1 page=$2 version=$3
warnings=$("$groff" -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "$page: groff warns:" >&2
  echo "$warnings" >&2
  exit 1
fi
header=$(grep -m1 '^\.TH ' "$page")
if [[ "$header" != *"\"zudapp $version\""* ]]; then
  echo "$page: the header says $header; the program is zudapp $version" >&2
  exit 1
fi
