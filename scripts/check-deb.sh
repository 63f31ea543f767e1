#!/usr/bin/env bash
# Checks the Debian package in a fresh Debian 12 root made with debootstrap: it installs with
# apt-get (which brings its declared dependencies), velasoft starts as the desktop menu starts
# it and makes the user's program directory, velactl and vela-sim answer --help, TBLX runs when
# the package has it, and results files open with VelaSoft. Needs root (chroot) and the Debian
# mirror this machine's apt uses. The root is removed afterwards unless VELA_KEEP_ROOT is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELA_BUILD_DIR:-$root/build}
deb=$(ls "$build"/package/velasoft_*.deb 2>/dev/null | head -n1 || true)
if [ -z "$deb" ]; then
  bash "$root/scripts/package.sh"
  deb=$(ls "$build"/package/velasoft_*.deb | head -n1)
fi
[ "$(id -u)" -eq 0 ] || { echo "check-deb: run as root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap; }

# The mirror this machine installs from (so the check needs no address of its own).
mirror=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' | grep -v security | head -n1 || true)
[ -n "$mirror" ] || mirror=$(awk '$1=="deb"{print $2; exit}' /etc/apt/sources.list)

target=$(mktemp -d /var/tmp/vela-deb-check.XXXXXX)
cleanup() {
  umount "$target/proc" 2>/dev/null || true
  umount "$target/dev/pts" 2>/dev/null || true
  umount "$target/dev" 2>/dev/null || true
  [ -n "${VELA_KEEP_ROOT:-}" ] || rm -rf "$target" "$target.log" "$target.install.log"
}
trap cleanup EXIT
echo "check-deb: making a fresh Debian 12 root in $target"
debootstrap --variant=minbase bookworm "$target" "$mirror" > "$target.log" 2>&1 || { tail -20 "$target.log"; exit 1; }
mount --bind /proc "$target/proc"
mount --bind /dev "$target/dev"
cp "$deb" "$target/tmp/"
in_root() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "check-deb: apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" > "$target.install.log" 2>&1 \
  || { tail -30 "$target.install.log"; exit 1; }

fail=0
check() { if "$@"; then echo "ok: $*"; else echo "FAILED: $*"; fail=1; fi; }
check in_root velactl --help
check in_root vela-sim --help
if in_root sh -c 'command -v tblx' >/dev/null; then check in_root tblx --help; else echo "note: the package has no tblx yet"; fi
# The menu's command line, as the desktop file gives it, on the offscreen platform: still running
# after five seconds counts as started.
exec_line=$(sed -n 's/^Exec=//p' "$target/usr/share/applications/velasoft.desktop" | sed 's/ %[fFuU]//')
started() {
  in_root sh -c "cd /root && QT_QPA_PLATFORM=offscreen timeout 5 $exec_line > /tmp/velasoft.out 2>&1; test \$? -eq 124"
}
check started
check test -f "$target/root/.local/share/VelaSoft/sys/System Constants.VTS"
check test -f "$target/root/.local/share/VelaSoft/sys/Vela-Soft Help.chm"
default=$(in_root xdg-mime query default application/x-vela-results || true)
echo "xdg-mime query default application/x-vela-results: $default"
check test "$default" = velasoft.desktop
exit $fail
