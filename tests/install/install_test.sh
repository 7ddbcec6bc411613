#!/usr/bin/env bash
# cmake --install of the built tree, staged with DESTDIR under a prefix that differs from the
# configured one: one RunDir with the programs, the companions, the command line qmk, the engine
# library and maker.ini.in; links in bin/ (qmk's runs from its link); desktop entries that pass
# desktop-file-validate and start the installed programs; icons in the hicolor theme.
#   install_test.sh <build folder> <RunDir> <bin folder> <data folder>  (the last three as configured)
set -euo pipefail
build=$1 rundir=$2 bindir=$3 datadir=$4
prefix=/opt/quillmark-install-test
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" > "$stage/install.log" ||
  { cat "$stage/install.log"; fail "cmake --install failed"; }
[[ $rundir = /* ]] || rundir=$prefix/$rundir
[[ $bindir = /* ]] || bindir=$prefix/$bindir
[[ $datadir = /* ]] || datadir=$prefix/$datadir

for program in quillmark vistrel tidemere update popup qmk; do
  [[ -x $stage$rundir/$program ]] || fail "$rundir/$program is not installed"
done
[[ -f $stage$rundir/libQmkEngine.so ]] || fail "the engine library is not beside the programs"
[[ -f $stage$rundir/maker.ini.in ]] || fail "maker.ini.in is not beside the programs"
[[ ! -e $stage$rundir/makerd ]] || fail "the demo server is not part of an installation"

for program in quillmark vistrel tidemere; do
  link=$stage$bindir/$program
  [[ -L $link && $(readlink "$link") != /* ]] || fail "$bindir/$program is not a relative link"
  [[ $(cd "$(dirname "$link")" && realpath "$(readlink "$link")") == "$stage$rundir/$program" ]] ||
    fail "$bindir/$program does not lead to $rundir/$program"
  entry=$stage$datadir/applications/$program.desktop
  [[ -f $entry ]] || fail "no desktop entry $datadir/applications/$program.desktop"
  desktop-file-validate "$entry" || fail "$program.desktop is not a valid desktop entry"
  # QuillMark opens the archives it is given ("open with"); the others take no files.
  args=""
  [[ $program == quillmark ]] && args=" %F"
  grep -qx "Exec=\"$rundir/$program\"$args" "$entry" || fail "$program.desktop does not start $rundir/$program: $(grep ^Exec= "$entry")"
  grep -qx "Icon=$program" "$entry" || fail "$program.desktop names another icon"
  for size in 48 256; do
    icon=$stage$datadir/icons/hicolor/${size}x${size}/apps/$program.png
    [[ $(identify -format '%wx%h' "$icon" 2>/dev/null) == "${size}x${size}" ]] ||
      fail "no ${size}-pixel icon $icon"
  done
done

# The command line has a link but no desktop entry, and runs from its link: an empty run folder
# gives an empty list, and without --run-dir it takes the RunDir of its real file (whose
# config.ini names the game folder), not bin/.
link=$stage$bindir/qmk
[[ -L $link && $(readlink "$link") != /* ]] || fail "$bindir/qmk is not a relative link"
[[ $(cd "$(dirname "$link")" && realpath "$(readlink "$link")") == "$stage$rundir/qmk" ]] ||
  fail "$bindir/qmk does not lead to $rundir/qmk"
[[ ! -e $stage$datadir/applications/qmk.desktop ]] || fail "qmk, a command line, has a desktop entry"
mkdir -p "$stage/run" "$stage/guard" "$stage/game/Game"
export XDG_RUNTIME_DIR=$stage/guard
code=0
"$link" --run-dir "$stage/run" --json list >"$stage/out" 2>"$stage/err" || code=$?
[[ $code == 0 && $(cat "$stage/out") == $'[\n]' && ! -s $stage/err ]] ||
  fail "the installed qmk --json list ended with $code: $(cat "$stage/out" "$stage/err")"
printf '[Route]\r\nGamePath=%s\r\n' "$stage/game" >"$stage$rundir/config.ini"
code=0
"$link" remove nosuch.zip >"$stage/out" 2>"$stage/err" || code=$?
[[ $code == 1 && $(cat "$stage/err") == *nosuch.zip* ]] ||
  fail "the installed qmk did not take its own RunDir (remove nosuch.zip ended with $code: $(cat "$stage/err"))"
echo "installed into $prefix (staged)"
