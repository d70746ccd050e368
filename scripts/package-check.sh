#!/usr/bin/env bash
# Installs the package scripts/package.sh built, as a training centre would, and checks that
# it works: the programs run, the sample banks pass the checker, the manual page is found,
# the application starts in a fresh home directory and makes its working directory there.
# The package is removed at the end, and the user's working directory must outlive it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

desktop-file-validate "$top/packaging/ru.aos.aos.desktop"
package=$(ls "$top"/build/aos_*_amd64.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" > /dev/null
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq aos > /dev/null' EXIT

appstreamcli validate --no-net /usr/share/metainfo/ru.aos.aos.metainfo.xml
aos --version
aos-check --version
(cd /usr/share/aos/data && aos-check --exam ptb.txt bou.txt xvo2.txt xvo3.txt pred.txt head.txt engineer.txt)
man -w aos
man -w -L ru aos-archive

home=$(mktemp -d)
status=0
HOME="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout 5 aos --user-workdir || status=$?
# timeout ends a program still running after 5 s with 124: it started and stayed up.
[ "$status" -eq 124 ] || { echo "aos did not stay up (exit $status)" >&2; exit 1; }
[ -f "$home/.local/share/aos/data/ptb.txt" ] || { echo "no working directory in $home" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq aos > /dev/null
trap - EXIT
[ -f "$home/.local/share/aos/data/ptb.txt" ] || { echo "removing the package took the working directory" >&2; exit 1; }
[ ! -e /usr/bin/aos ] || { echo "aos is still installed" >&2; exit 1; }
rm -rf "$home"
echo "The package installs, works and uninstalls."
