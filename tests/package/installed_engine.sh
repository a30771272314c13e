# shellcheck shell=bash
# Source it: installed_engine_version prints the upstream version of the installed
# WebKitGTK 4.1 library ("2.50.6" for 2.50.6-1~deb12u2), which `velmora --version`
# must name.
installed_engine_version() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' 'libwebkit2gtk-4.1-0*' |
    sed -nE 's/^ii +([0-9]+:)?(.*)-[^-]*$/\2/p' | head -n 1
}
