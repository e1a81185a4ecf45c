#!/usr/bin/env bash
# Installs what is missing, builds, installs the server into server/ and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
cmake --install build --prefix server >/dev/null
scripts/first-settings.sh server
# Without a display the console runs offscreen; the log still goes to standard output.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
exec server/vedaris-server
