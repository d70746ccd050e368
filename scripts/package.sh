#!/usr/bin/env bash
# Builds the Debian package build/aos_<version>_amd64.deb from the project's build (the one
# the tests run on) with CPack, and checks it with lintian: errors fail the script, warnings
# are listed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

"$top/scripts/setup.sh"
"$top/scripts/build.sh"
rm -f "$build"/aos_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls "$build"/aos_*_amd64.deb)
# lintian refuses to run as root unless told it may.
lintian --allow-root --fail-on error --info "$package" || { echo "lintian found errors in $package" >&2; exit 1; }
echo "$package"
