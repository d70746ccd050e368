#!/usr/bin/env bash
# Builds the application and starts it on a working copy of the sample directory data/.
#
# The copy lives outside version control (AOS_WORKDIR, by default ~/.local/share/aos/data):
# it is made on the first run and kept afterwards, so the staff lists, exam files and results
# the application writes survive from run to run and never change the tracked samples.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Without a display nothing can be shown: say so before spending minutes on the build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<EOT
There is no display to show the application on (DISPLAY is not set).
Start it under a virtual X server instead:
    apt-get install -y xvfb xauth
    xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/run.sh
EOT
    exit 1
fi

"$top/scripts/setup.sh"
"$top/scripts/build.sh" --target aos

workdir=${AOS_WORKDIR:-${XDG_DATA_HOME:-$HOME/.local/share}/aos/data}
if [ ! -d "$workdir" ]; then
    mkdir -p "$(dirname "$workdir")"
    cp -a "$top/data" "$workdir"
    echo "Made the working directory $workdir from the samples in data/."
else
    echo "Working directory: $workdir"
fi

# Dates and times follow the regional settings; without any, show them the Russian way. The
# setting goes to the application only: Qt reads it whether or not the system has the locale
# generated, where setting it in this shell would warn.
time_locale=()
if [ -z "${LC_ALL:-}" ]; then
    case "${LC_TIME:-${LANG:-}}" in
        ""|C|C.*|POSIX) time_locale=(LC_TIME=ru_RU.UTF-8) ;;
    esac
fi

cd "$workdir"
exec env "${time_locale[@]}" "$top/build/aos" "$@"
