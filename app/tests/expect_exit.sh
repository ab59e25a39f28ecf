#!/usr/bin/env bash
# expect_exit.sh [--stdout] CODE TEXT COMMAND...: passes when COMMAND exits with CODE
# (and so did not die of a signal) and says TEXT on one line of standard error, or of
# standard output with --stdout.
set -u
stream=stderr
if [[ $1 == --stdout ]]; then
  stream=stdout
  shift
fi
code=$1 text=$2
shift 2
err=$(mktemp)
if [[ $stream == stdout ]]; then
  "$@" >"$err" 2>/dev/null
else
  "$@" >/dev/null 2>"$err"
fi
rc=$?
if [[ $rc -ne $code ]]; then
  echo "exit code $rc, expected $code; standard error:" >&2
  cat "$err" >&2
  rm -f "$err"
  exit 1
fi
if ! grep -F -- "$text" "$err" >/dev/null; then
  echo "no line with \"$text\" on $stream:" >&2
  cat "$err" >&2
  rm -f "$err"
  exit 1
fi
rm -f "$err"
exit 0
