#!/usr/bin/env bash
# What the package manager says goes to standard error, so that ./play --version prints the version alone.
set -euo pipefail
script=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT

# Nothing is installed, and the package manager talks as it does.
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho "Reading package lists... Done"\necho "$*" >>"%s/asked"\n' "$stubs" >"$stubs/apt-get"
printf '#!/bin/sh\n[ "$1" = -n ] && shift\n[ "$1" = -v ] && exit 0\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*

out=$(PATH="$stubs:$PATH" "$script" 2>"$stubs/err")
grep -q 'install -y' "$stubs/asked" || { echo "FAIL: nothing was installed"; exit 1; }
[[ -z $out ]] || { printf 'FAIL: standard output holds:\n%s\n' "$out"; exit 1; }
grep -q 'Reading package lists' "$stubs/err" || { echo "FAIL: the package manager's output was lost"; exit 1; }
echo "1 passed, 0 failed"
