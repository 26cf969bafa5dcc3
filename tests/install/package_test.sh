#!/usr/bin/env bash
# Makes the Debian package of the build with cpack in a scratch folder and checks it as a plant's
# administrator would: lintian reports no error, and the package holds its copyright, its
# changelog.Debian.gz, the maintainers' address, the desktop entry that opens a probe data file,
# the probe data type and the batch program's bash completion.
#
#   package_test.sh BUILD_DIR VERSION
# Exits 77 (skipped) where lintian is not installed.
set -euo pipefail
build="$1"
version="$2"
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
scratch="$(mktemp -d "${TMPDIR:-/tmp}/cz-package.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log") ||
  fail "cpack: $(cat "$scratch/cpack.log")"
deb="$(ls "$scratch"/cohesive-zone_"$version"-*_*.deb)"

# --fail-on error: lintian's own exit status says whether an error was found.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1 ||
  fail "lintian: $(cat "$scratch/lintian.txt")"
if grep -q '^E: ' "$scratch/lintian.txt"; then fail "lintian: $(cat "$scratch/lintian.txt")"; fi
cat "$scratch/lintian.txt"

contents="$(dpkg-deb --contents "$deb")"
for path in ./usr/share/doc/cohesive-zone/copyright ./usr/share/doc/cohesive-zone/changelog.Debian.gz \
            ./usr/share/bash-completion/completions/cohesive-zone-batch \
            ./usr/share/mime/packages/cohesive-zone.xml ./usr/share/applications/cohesive-zone.desktop \
            ./usr/lib/cohesive-zone/modules/libcz-batch-pictures.so; do
  grep -q " $path\$" <<<"$contents" || fail "$path not in the package"
done
maintainer="$(dpkg-deb --field "$deb" Maintainer)"
case "$maintainer" in
  *@localhost*|"") fail "maintainer: '$maintainer'" ;;
  *"<"*@*">") ;;
  *) fail "maintainer without an address: '$maintainer'" ;;
esac

dpkg-deb --extract "$deb" "$scratch/tree"
# The packaged batch program draws with the pictures module where the package puts it.
"$scratch/tree/usr/bin/cohesive-zone-batch" --picture "$scratch/picture.png" \
  "$scratch/tree/usr/share/cohesive-zone/2023-11-05.pzd" >/dev/null ||
  fail "the packaged batch program cannot draw its picture"
[ -s "$scratch/picture.png" ] || fail "the packaged batch program wrote no picture"
doc="$scratch/tree/usr/share/doc/cohesive-zone"
# The package's changelog names this version first, by the maintainer of the control file.
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^cohesive-zone ($(dpkg-deb --field "$deb" Version)) " ||
  fail "changelog.Debian.gz does not begin with the package's version"
zcat "$doc/changelog.Debian.gz" | grep -qF -- " -- $maintainer  " ||
  fail "changelog.Debian.gz is not signed by $maintainer"
grep -qF "Upstream-Contact: $maintainer" "$doc/copyright" || fail "copyright names another contact"

entry="$scratch/tree/usr/share/applications/cohesive-zone.desktop"
grep -qx 'Exec=cohesive-zone %f' "$entry" || fail "the desktop entry gives no file"
grep -qx 'MimeType=application/x-cohesive-zone-probe-data;' "$entry" || fail "no MimeType"
grep -q '<glob pattern="\*.pzd"/>' "$scratch/tree/usr/share/mime/packages/cohesive-zone.xml" ||
  fail "the probe data type has no *.pzd glob"
# The type as the desktop's database takes it in: *.pzd files are probe data.
if command -v update-mime-database >/dev/null; then
  mkdir -p "$scratch/mime/packages"
  cp "$scratch/tree/usr/share/mime/packages/cohesive-zone.xml" "$scratch/mime/packages/"
  # (It notes on standard error that a scratch folder is not among the desktop's folders.)
  update-mime-database "$scratch/mime" 2>"$scratch/mime.log" ||
    fail "update-mime-database refuses the type: $(cat "$scratch/mime.log")"
  grep -q ':application/x-cohesive-zone-probe-data:\*\.pzd$' "$scratch/mime/globs2" ||
    fail "the type's glob is not in the database: $(cat "$scratch/mime/globs2")"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
echo "package test passed"
