#!/usr/bin/env bash
# windows_downloads_test.sh SETUP ZIP PROGRAM_TESTS VERSION: the Windows downloads
# under Wine, in the prefix WINEPREFIX names, on the display DISPLAY names.
# The installer installs silently for the user alone: the program, its Start menu
# entry and its entry in "Apps & features"; the installed program opens and says
# that there is no WebView2 runtime (the program tests, PROGRAM_TESTS, run
# against it); the uninstaller removes it
# silently and leaves the user's settings. The portable zip holds the same files,
# and the program opens from it.
set -euo pipefail
setup=$1 zip=$2 program_tests=$3 version=$4
wine=${VELMORA_WINE:-/usr/lib/wine/wine64}
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# A folder of the Windows user's, as Wine names it and as this system names it.
windows_folder() { "$wine" cmd /c echo "%$1%" | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" | tr -d '\r'; }
registry_value() { "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
# The program tests that open the window (which says there is no WebView2
# runtime under Wine) and start it, against the velmora.exe named.
opens() {
  VELMORA_PROGRAM=$1 "$wine" "$program_tests" --gtest_filter='Program.OpensWith*:Program.StartSaysAgain*' ||
    fail "$1 did not open"
}

local_app_data=$(windows_folder LOCALAPPDATA)
installed="$local_app_data\\Programs\\Velmora"
installed_unix=$(unix_path "$installed")
shortcut=$(unix_path "$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Velmora.lnk")
settings=$(unix_path "$local_app_data\\Velmora.ini")
browser_data=$(unix_path "$local_app_data\\Velmora\\WebView2")
rm -rf "$installed_unix" "$shortcut"
"$wine" reg delete "$key" /f >/dev/null 2>&1 || true

# The zip: one folder, Velmora, of the files shipped.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
shipped=$(cd "$unpacked/Velmora" && ls | sort)
[ "$(ls "$unpacked")" = Velmora ] || fail "the zip is not one folder Velmora: $(ls "$unpacked")"
for file in velmora.exe WebView2Loader.dll copyright.txt; do
  grep -qx "$file" <<<"$shipped" || fail "the zip has no $file"
done
# The licences: ours, and the WebView2 SDK's for its loader.
for licence in "License: Expat" "Files: WebView2Loader.dll"; do
  grep -q "^$licence" "$unpacked/Velmora/copyright.txt" || fail "copyright.txt has no \"$licence\""
done

timeout 300 "$wine" "$setup" /S || fail "the silent install failed"
[ "$(cd "$installed_unix" && ls | sort)" = "$(printf '%s\nuninstall.exe' "$shipped" | sort)" ] ||
  fail "installed: $(ls "$installed_unix"), shipped: $shipped"
cmp "$unpacked/Velmora/velmora.exe" "$installed_unix/velmora.exe" || fail "the zip's program is not the installer's"
[ -f "$shortcut" ] || fail "no Start menu entry"
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "Apps & features: version $(registry_value DisplayVersion)"
[ "$(registry_value QuietUninstallString)" = "\"$installed\\uninstall.exe\" /S" ] ||
  fail "Apps & features: $(registry_value QuietUninstallString)"

opens "$installed\\velmora.exe"

# What the user keeps, and the browser's data, which goes.
printf '[Velmora]\r\nBekle=15\r\n' >"$settings"
mkdir -p "$browser_data"
touch "$browser_data/Cookies"
"$wine" "$installed_unix/uninstall.exe" /S || fail "the silent uninstall did not start"
# The uninstaller goes on from a copy of its own, after the one started has
# ended: it is done when every program of the prefix has ended.
timeout 300 wineserver --wait || fail "the uninstall did not end"
[ ! -e "$installed_unix" ] && [ ! -e "$shortcut" ] && ! "$wine" reg query "$key" >/dev/null 2>&1 ||
  fail "the program's folder, its Start menu entry or its Apps & features entry is left"
[ -f "$settings" ] || fail "the uninstall removed the settings"
[ ! -e "$browser_data" ] || fail "the uninstall left the browser's data"
rm -f "$settings"

opens "$unpacked/Velmora/velmora.exe"
echo "installed, opened, uninstalled; the zip's program opened"
