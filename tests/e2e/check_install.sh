#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that it is a complete desktop application:
# the programs, a valid menu entry, the icon in each size the icon theme looks for, and valid
# AppStream metadata.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

status=0
for program in quillon quillon-cli quillon-tigerc quillon-compile-service; do
  [ -x "$prefix/bin/$program" ] || { echo "missing program bin/$program"; status=1; }
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/quillon.png"
  if [ ! -f "$icon" ]; then
    echo "missing icon $icon"; status=1
  elif ! file "$icon" | grep -q "PNG image data, $size x $size,"; then
    echo "icon of the wrong size: $(file "$icon")"; status=1
  fi
done
# Only programs belong in bin: the tests and benchmarks share the build's bin folder.
unexpected=$(find "$prefix/bin" -type f \( -name 'tst_*' -o -name 'bench_*' -o -name 'fuzz_*' \))
[ -z "$unexpected" ] || { echo "installed by mistake: $unexpected"; status=1; }

desktop="$prefix/share/applications/quillon.desktop"
desktop-file-validate "$desktop" || status=1
grep -qx 'Categories=Development;IDE;' "$desktop" || { echo "wrong categories"; status=1; }
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || { echo "Exec=$exec_line starts no installed program"; status=1; }
# The entry keeps the plain name the program has always had rather than a reverse-domain one.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
  "$prefix/share/metainfo/quillon.metainfo.xml" || status=1
exit $status
