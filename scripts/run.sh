#!/usr/bin/env bash
# Builds the application and starts it with data/ as its working directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

"$top/scripts/setup.sh"
"$top/scripts/build.sh" --target aos

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<EOT
There is no display to show the application on (DISPLAY is not set).
Start it under a virtual X server instead:
    apt-get install -y xvfb xauth
    xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/run.sh
EOT
    exit 1
fi

# Dates and times follow the regional settings; without any, show them the Russian way.
if [ -z "${LC_ALL:-}" ]; then
    case "${LC_TIME:-${LANG:-}}" in
        ""|C|C.*|POSIX) export LC_TIME=ru_RU.UTF-8 ;;
    esac
fi

cd "$top/data"
exec "$top/build/aos" "$@"
