#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a plant's machine gets: both programs,
# the sample data, the desktop entry and icon, the manual pages; --help and --version without a
# display; the desktop program starting from a folder without input.dat on the installed data,
# and still preferring the working folder's own input.dat.
#
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/cz-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for path in bin/cohesive-zone bin/cohesive-zone-batch \
            lib/cohesive-zone/modules/libcz-batch-pictures.so \
            share/cohesive-zone/input.dat share/cohesive-zone/2023-11-05.pzd \
            share/cohesive-zone/charging-programme.txt \
            share/applications/cohesive-zone.desktop \
            share/icons/hicolor/scalable/apps/cohesive-zone.svg \
            share/icons/hicolor/48x48/apps/cohesive-zone.png \
            share/man/man1/cohesive-zone.1.gz share/man/man1/cohesive-zone-batch.1.gz \
            share/doc/cohesive-zone/changelog.gz \
            share/doc/cohesive-zone/changelog.Debian.gz share/doc/cohesive-zone/copyright; do
  [ -e "$prefix/$path" ] || fail "$path not installed"
done
grep -qx 'Exec=cohesive-zone %f' "$prefix/share/applications/cohesive-zone.desktop" ||
  fail "the desktop entry does not start cohesive-zone"
grep -qx 'Icon=cohesive-zone' "$prefix/share/applications/cohesive-zone.desktop" ||
  fail "the desktop entry names no icon"

# The manual pages hold the programs' options.
zcat "$prefix/share/man/man1/cohesive-zone-batch.1.gz" | grep -q -- '--out-dir' ||
  fail "the batch manual page lacks --out-dir"
zcat "$prefix/share/man/man1/cohesive-zone.1.gz" | grep -q 'input.dat' ||
  fail "the desktop manual page does not say where input.dat is read"

# Each page says what its program does, how it ends, what it reads from the environment and
# which files it keeps.
for program in cohesive-zone cohesive-zone-batch; do
  page="$(zcat "$prefix/share/man/man1/$program.1.gz")"
  name_line="$(grep -A1 -x '.SH NAME' <<<"$page" | tail -1)"
  case "$name_line" in
    "$program \\- "*"manual page for"*|"") fail "$program: NAME line '$name_line'" ;;
    "$program \\- "*) ;;
    *) fail "$program: NAME line '$name_line'" ;;
  esac
  for section in '.SH "EXIT STATUS"' '.SH ENVIRONMENT' '.SH FILES'; do
    grep -qxF "$section" <<<"$page" || fail "$program: no $section"
  done
  grep -q CZ_LITERAL_SEARCHES <<<"$page" || fail "$program: CZ_LITERAL_SEARCHES not described"
done
zcat "$prefix/share/man/man1/cohesive-zone-batch.1.gz" | grep -q CZ_SEARCH_STATS ||
  fail "cohesive-zone-batch: CZ_SEARCH_STATS not described"
zcat "$prefix/share/man/man1/cohesive-zone.1.gz" | grep -q 'FurnaceWorks/cohesive-zone/results.sqlite' ||
  fail "cohesive-zone: the cache store is not among its files"

# --help and --version with no display and a window system that cannot start.
export PATH="$prefix/bin:$PATH"
[ "$(cohesive-zone-batch --version)" = "cohesive-zone-batch $version" ] || fail "batch --version"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb cohesive-zone --version)" = \
  "cohesive-zone $version" ] || fail "cohesive-zone --version"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb cohesive-zone --help | grep -q -- '--version' ||
  fail "cohesive-zone --help"

# Started in a folder without input.dat: the installed furnace data, no error box.
work="$prefix/work"
mkdir "$work"
cd "$work"
err="$(QT_QPA_PLATFORM=offscreen cohesive-zone --screenshot "$work/window.png" --quit 2>&1)" ||
  fail "cohesive-zone ended with $?: $err"
# (The toolkit's own notes, such as a missing XDG_RUNTIME_DIR, are not boxes of the program.)
case "$err" in *"cohesive-zone: "*) fail "start-up without input.dat: $err" ;; esac
[ -s "$work/window.png" ] || fail "no window shown"

# The working folder's own input.dat comes first (here a broken one, named in the error).
printf '1,5\n' >"$work/input.dat"
err="$(QT_QPA_PLATFORM=offscreen cohesive-zone --quit 2>&1)" || fail "cohesive-zone ended with $?"
case "$err" in
  *"Cannot read file $work/input.dat"*"Invalid numeric input"*) ;;
  *) fail "the working folder's input.dat was not read first: $err" ;;
esac

# The installed batch program on an installed sample.
cohesive-zone-batch "$prefix/share/cohesive-zone/2023-11-05.pzd" | grep -q . || fail "batch run"
# Its picture, drawn by the pictures module it finds beside itself.
cohesive-zone-batch --picture "$work/picture.png" "$prefix/share/cohesive-zone/2023-11-05.pzd" \
  >/dev/null || fail "batch picture run"
[ "$(head -c 8 "$work/picture.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "the installed batch program wrote no PNG picture"
echo "install test passed"
