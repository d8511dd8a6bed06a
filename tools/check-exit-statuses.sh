#!/usr/bin/env bash
# Checks that the README's table of exit codes says, row for row and word for word, what
# the manual page's EXIT STATUS says: each of the page's tagged paragraphs (.TP) there, as
# plain text, against the README's rows, without their Markdown code marks.
# Usage: tools/check-exit-statuses.sh README PAGE
set -euo pipefail
readme=$1 page=$2

# The page's entries as "status | text" lines: the few macros used there read as their
# text, their arguments joined by spaces (.B, .I) or alternating fonts run together (.BR,
# .RI, ...), and the escapes as the characters they print.
from_page=$(awk '
  function args(line,   out, arg, i, c, quoted, sep) {
    n = 0; arg = ""; quoted = 0; started = 0
    for (i = 1; i <= length(line); i++) {
      c = substr(line, i, 1)
      if (c == "\"") { quoted = !quoted; started = 1; continue }
      if (c == " " && !quoted) { if (started) { part[++n] = arg; arg = ""; started = 0 } continue }
      arg = arg c; started = 1
    }
    if (started) part[++n] = arg
    return n
  }
  function text(line,   name, n, i, out, sep) {
    if (line !~ /^\./) return line
    name = line; sub(/ .*/, "", name); sub(/^\.[^ ]* ?/, "", line)
    n = args(line); out = ""
    sep = (name == ".B" || name == ".I") ? " " : ""
    for (i = 1; i <= n; i++) out = out (i > 1 ? sep : "") part[i]
    return out
  }
  function flush() { if (tag != "") print tag " | " body; tag = ""; body = "" }
  /^\.SH / { flush(); inside = ($0 == ".SH EXIT STATUS"); next }
  !inside { next }
  /^\.TP/ { flush(); want_tag = 1; next }
  /^\.(PP|P|LP)$/ { flush(); next }
  want_tag { tag = text($0); want_tag = 0; next }
  tag != "" { t = text($0); body = body (body == "" ? "" : " ") t }
  END { flush() }
' "$page" | sed -e 's/\\-/-/g' -e 's/\\%//g' -e 's/\\&//g' -e 's/\\(dq/"/g' -e 's/\\ / /g')

# The README's rows under "## Exit codes", header and rule left out.
from_readme=$(awk '
  /^## / { inside = ($0 == "## Exit codes"); next }
  inside && /^\|/ && !/^\|[- |]*\|$/ { if (++rows > 1) print }
' "$readme" | sed -e 's/`//g' -e 's/^| *//' -e 's/ *|$//' -e 's/ *| */ | /')

if [ "$from_page" != "$from_readme" ]; then
  echo "the README's exit codes differ from the manual page's EXIT STATUS:" >&2
  diff <(echo "$from_page") <(echo "$from_readme") >&2 || true
  exit 1
fi
