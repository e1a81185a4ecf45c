#!/usr/bin/env bash
# Installs what is missing, builds, installs the server into server/ and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
cmake --install build --prefix server >/dev/null
scripts/first-settings.sh server
exec server/vedaris-server
