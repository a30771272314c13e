#!/usr/bin/env bash
# Runs a command with an unlocked keyring of its own on the current session bus.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" -m 0700
printf 'throwaway' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
