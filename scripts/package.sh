#!/usr/bin/env bash
# Builds the Debian package of VelaSoft (velactl, vela-sim, the shipped data and help, icons,
# menu entries, MIME types, man pages, completion) into build/package/ through CPack.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELA_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
# dpkg-shlibdeps (dpkg-dev) works out the package's library dependencies; fakeroot lets the
# package own its files as root.
missing=()
for p in dpkg-dev fakeroot file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash "$root/scripts/build.sh"
mkdir -p "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake")
rm -rf "$build/package/_CPack_Packages"
ls -l "$build"/package/*.deb
