#!/bin/sh
# zendrik-cli --help on a terminal of 50 columns and through a pipe: wrapped to the terminal's
# width, or to 80 columns when there is none, with the same words in the same order either way.
#   HelpOnTerminalTest.sh ZENDRIK_CLI
set -eu
cli=$1
fail() { echo "FAILED: $*"; exit 1; }
longest() { awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }'; }
words() { tr -s ' \n' '\n\n'; }

# script(1) runs the program on a pseudo-terminal, whose width stty sets.
terminal=$(script -qec "stty cols 50 rows 40; '$cli' --help" /dev/null | tr -d '\r')
piped=$("$cli" --help)

width=$(printf '%s\n' "$terminal" | longest)
echo "on a terminal of 50 columns the longest line has $width"
[ "$width" -le 50 ] && [ "$width" -gt 40 ] || fail "not wrapped to the terminal's 50 columns"
width=$(printf '%s\n' "$piped" | longest)
echo "through a pipe the longest line has $width"
[ "$width" -le 80 ] && [ "$width" -gt 60 ] || fail "not wrapped to 80 columns"
[ "$(printf '%s\n' "$terminal" | words)" = "$(printf '%s\n' "$piped" | words)" ] ||
  fail "the words differ"
echo "the same words in the same order"
