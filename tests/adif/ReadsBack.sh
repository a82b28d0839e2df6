#!/bin/sh
# The contact log as a reader written apart from the project reads it: the
# header once, every record with exactly the fields the writer was given.
# usage: ReadsBack.sh SAMPLE_WRITER   (status 77: no node or reader installed)
set -eu
sample=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v node >/dev/null || { echo "node not found"; exit 77; }
[ -d "$here/node_modules/adif-parser-ts" ] || { echo "the ADIF reader is not installed (scripts/install-deps.sh)"; exit 77; }
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
"$sample" "$workdir/log.adi" >"$workdir/expected.json"
node "$here/read-adif.cjs" "$workdir/log.adi" >"$workdir/read.json"
python3 - "$workdir/expected.json" "$workdir/read.json" "$workdir/log.adi" <<'PY'
import json, sys
expected = json.load(open(sys.argv[1]))
read = json.load(open(sys.argv[2]))
text = open(sys.argv[3], encoding="latin-1").read()
assert text.count("<EOH>") == 1, "the header is written once"
assert read["header"].get("adif_ver") == "3.1.6", read["header"]
assert read["header"].get("programid") == "Quellmark", read["header"]
assert read["records"] == expected, json.dumps(read["records"], indent=1)
print("read back: %d records, %s" % (len(expected), ", ".join(r["call"] for r in expected)))
PY
