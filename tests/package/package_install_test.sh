#!/usr/bin/env bash
# Runs as root inside a fresh minimal Debian root (tools/debian-root; see
# run-tests): the package installs from Debian's archive with its declared
# dependencies alone, and the installed program runs: --version before anything
# else is installed, then one start of the window on a virtual display, whose
# caption and ready status line are read through the accessibility bus
# (tools/window_status.py), and a clean removal.
#   package_install_test.sh DEB VERSION MARKETPLACE_HOST
set -uo pipefail
deb=$(readlink -f "$1") version=$2 host=$3
tools=$(dirname "$(readlink -f "$0")")/../../tools
# shellcheck source=tests/package/checks.sh
. "$(dirname "$0")/checks.sh"
# shellcheck source=tests/package/installed_engine.sh
. "$(dirname "$0")/installed_engine.sh"
# Recommends left out: what the package needs must be in its Depends.
apt_get() { apt-get -q -o DPkg::Lock::Timeout=600 -o APT::Install-Recommends=false "$@"; }

start=$SECONDS
if apt_get update >/dev/null && apt_get install -y "$deb" >/tmp/install.log 2>&1; then
  ok "apt-get install ./$(basename "$deb") ($(grep -c '^Setting up' /tmp/install.log) packages, $((SECONDS - start)) s)"
else
  tail -n 20 /tmp/install.log
  fail "apt-get install ./$(basename "$deb")"
fi

if grep -qx "License: Expat" /usr/share/doc/velmora/copyright 2>/dev/null; then
  ok "the package's copyright file names its licence"
else
  fail "the package's copyright file: $(head -c 300 /usr/share/doc/velmora/copyright 2>&1)"
fi

out=$(velmora --version 2>&1)
expected="velmora $version
WebKitGTK $(installed_engine_version)"
if [ "$out" = "$expected" ]; then ok "velmora --version: ${out//$'\n'/, }"; else fail "velmora --version: '$out'"; fi

# Only for the test, and only after the package has shown it runs without them.
start=$SECONDS
apt_get install -y xvfb xauth dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 >/tmp/tools.log 2>&1 ||
  { tail -n 20 /tmp/tools.log; fail "installing the test's tools"; }
echo "     (test tools installed in $((SECONDS - start)) s)"

# One start of the window, on a display and session bus of its own. A network
# namespace of its own too: the virtual display's abstract socket must not meet
# one of the host's, and the window needs no network before "Başlat".
start=$SECONDS
# shellcheck disable=SC2016  # expanded by the inner shell
XDG_CONFIG_HOME=$(mktemp -d) unshare --net -- dbus-run-session -- xvfb-run -a bash -c '
  velmora >/tmp/velmora.log 2>&1 &
  "$1"/window_status.py --timeout 60 wait "Hazır   ver:.*" >/tmp/seen
  status=$?
  kill $!
  exit $status' _ "$tools" >/tmp/session.log 2>&1
seen=$(cat /tmp/seen)
expected="window: $host otomatik teklif
label: Hazır   ver:$version"
if [ "$seen" = "$expected" ]; then
  ok "the window shows '$host otomatik teklif' and 'Hazır   ver:$version' ($((SECONDS - start)) s)"
else
  fail "the window: saw '$seen'"
  tail -n 20 /tmp/session.log /tmp/velmora.log
fi

# What the window showed is in the record of runs, where the README says.
run_log=${HOME:-/root}/.local/state/velmora/velmora.log
if grep -q "	Hazır   ver:$version\$" "$run_log" 2>/dev/null; then
  ok "the record of runs in $run_log"
else
  fail "the record of runs in $run_log: $(tail -n 3 "$run_log" 2>&1)"
fi

if apt_get remove -y velmora >/dev/null 2>&1 && ! command -v velmora >/dev/null &&
   [ ! -e /usr/share/applications/tr.com.velmora.Velmora.desktop ]; then
  ok "apt-get remove velmora"
else
  fail "apt-get remove velmora"
fi

# The download cache shared between runs keeps only what the archive still has.
apt_get autoclean >/dev/null 2>&1

summary package
