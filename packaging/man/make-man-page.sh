#!/usr/bin/env bash
# Writes a program's manual page from its own --help (and its subcommands')
# with help2man, adding the sections the help does not give from an include
# file.
# Usage: make-man-page.sh OUTPUT PROGRAM VERSION INCLUDE "SHORT DESCRIPTION"
set -euo pipefail
output=$1 program=$2 version=$3 include=$4 summary=$5
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$program")

# help2man runs "help-for-man.sh PROGRAM" as if it were the program's --help.
help2man --no-info --section=1 --manual=Quellmark --source="Quellmark $version" \
  --version-string="$name $version" --name="$summary" --include="$include" \
  --help-option="$program" --output="$output.tmp" "$here/help-for-man.sh"
# Sub-section titles without the colon that marked them in the help text.
sed -i 's/^\.SS "\(.*\):"$/.SS "\1"/' "$output.tmp"
mv "$output.tmp" "$output"
