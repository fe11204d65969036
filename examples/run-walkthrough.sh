#!/usr/bin/env bash
# Runs the command lines of a walk-through ("$ " lines in ```sh blocks) in one shell session from
# the repository root, and compares what they print with the lines written under them.
#   examples/run-walkthrough.sh README SOURCE_DIR BUILD_DIR
set -euo pipefail
readme=$1 root=$2 build=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "build/" in a command stands for the build folder of this run.
# The walk-through's own folder becomes one of this run, so that runs side by side do not meet.
awk -v build="$build/" -v folder="$work/walkthrough" '
  /^```sh$/ { inside = 1; next }
  /^```$/   { inside = 0; next }
  !inside   { next }
  /^\$ / {
    command = substr($0, 3)
    shown = command
    gsub(/'\''/, "'\''\\'\'''\''", shown)
    print "printf '\''%s\\n'\'' '\''$ " shown "'\''" > script
    gsub(/\$PWD\/build\//, "\001", command)
    gsub(/build\//, "\001", command)
    gsub(/\001/, build, command)
    gsub(/\/tmp\/zendrik-walkthrough/, folder, command)
    print "{ " command "\n} 2>&1" > script
    print > expected
    next
  }
  { print > expected }
' script="$work/script.sh" expected="$work/expected.txt" "$readme"

(cd "$root" && bash "$work/script.sh") > "$work/actual.txt" 2>&1 || true
diff -u "$work/expected.txt" "$work/actual.txt"
