#!/usr/bin/env bash
# Prints a program's --help, followed by the --help of each of its
# subcommands, in the layout that help2man reads. The manual pages are made
# from this at build time, so they list every option the program has.
# help2man runs it as: help-for-man.sh PROGRAM
set -euo pipefail
program=$1
name=$(basename "$program")

# CLI11's layout in help2man's terms: the program named without its build
# path, "-h, --help" rather than "-h,--help", option groups as sub-sections.
normalise() {
  sed -E \
    -e "s#^Usage: [^ ]*${name}( |\$)#Usage: ${name}\\1#" \
    -e 's/^( +-[[:alnum:]]),--/\1, --/' \
    -e 's/^\[Option Group: (.*)\]$/\1:/' \
    -e '/^ +Options:$/d'
}

help=$("$program" --help)
subcommands=$(printf '%s\n' "$help" | sed -n '/^Subcommands:$/,/^$/{s/^  \([^ ]\+\).*/\1/p}')

# The overview without its list of subcommands: each has its own entry below.
printf '%s\n' "$help" | sed '/^Subcommands:$/,/^$/d' | normalise
[ -n "$subcommands" ] || exit 0

echo
echo '*Commands*'
for sub in $subcommands; do
  sub_help=$("$program" "$sub" --help | normalise)
  # "name sub [OPTIONS] ...:" followed by indented lines becomes a sub-section.
  printf '%s\n' "$sub_help" | sed -n "s/^Usage: \(.*\)/\1:/p"
  printf '%s\n' "$sub_help" | sed -n '1,/^Usage: /{/^Usage: /!{/^$/!s/^/  /p}}'
  echo
  printf '%s\n' "$sub_help" | sed '1,/^Usage: /d; /^Options:$/d; /^Positionals:$/d; /^$/d'
  echo
done
