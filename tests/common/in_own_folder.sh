#!/usr/bin/env bash
# Runs a check in a folder of its own, made here and removed with everything in it when the check
# ends: its current folder, its temporary folder and the user's settings and Trash while it runs.
# Usage: in_own_folder.sh COMMAND [ARGUMENT...]
set -euo pipefail
folder=$(mktemp -d "${TMPDIR:-/tmp}/suite-check-XXXXXX")
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/temp" "$folder/config" "$folder/data"
export TMPDIR=$folder/temp XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data
cd "$folder"
"$@"
