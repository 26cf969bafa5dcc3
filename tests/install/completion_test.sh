#!/usr/bin/env bash
# The bash completion of cohesive-zone-batch as a user meets it: options completed from the
# program's own --help, values for the options that take a few, and *.pzd files (in either case)
# and folders for the files, never other files.
#
#   completion_test.sh BUILD_DIR
# Exits 77 (skipped) where bash-completion is not installed.
set -uo pipefail
build="$1"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "bash-completion is not installed"; exit 77; }
scratch="$(mktemp -d "${TMPDIR:-/tmp}/cz-completion.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/archive" "$scratch/archive/older"
touch "$scratch/archive/a.pzd" "$scratch/archive/B.PZD" "$scratch/archive/notes.txt"

# The words of the line typed, the last one being completed: the completions, one a line.
complete_line() {
  bash --norc --noprofile -c '
    source "$1"; source "$2"; shift 2
    cd "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _cohesive_zone_batch cohesive-zone-batch "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' \
    _ "$framework" "$source_dir/packaging/cohesive-zone-batch.bash-completion" "$scratch/archive" "$@"
}
fail() { echo "FAIL: $*" >&2; exit 1; }
export PATH="$build/bin:$PATH"

[ "$(complete_line cohesive-zone-batch --out)" = "--out-dir" ] || fail "--out: $(complete_line cohesive-zone-batch --out)"
complete_line cohesive-zone-batch -- | grep -qx -- '--version' || fail "--version not offered"
complete_line cohesive-zone-batch -- | grep -qx -- '--summary-dialect' || fail "--summary-dialect not offered"
[ "$(complete_line cohesive-zone-batch --summary-dialect e)" = "excel" ] || fail "dialect value"
files="$(complete_line cohesive-zone-batch -q "")"
[ "$files" = "$(printf 'B.PZD\na.pzd\nolder')" ] || fail "files: $files"
[ "$(complete_line cohesive-zone-batch --out-dir "")" = "older" ] || fail "--out-dir offers no folder"
complete_line cohesive-zone-batch --summary "" | grep -qx notes.txt || fail "--summary offers no file"
echo "completion test passed"
