#!/usr/bin/env bash
# Checks that the code's #include lines follow the layers of CONTRIBUTING.md: each folder
# includes only the folders below it, so that no two folders include each other, and the base
# folders include no widget header. Prints every include that breaks them; exits 1 if any.
set -euo pipefail
cd "$(dirname "$0")/.."

base="platform bank exam archive exchange analysis exercise"

# The folders a folder may include, besides itself. The base folders come first, then the
# widget folders; app/, the composition root, may include any.
declare -A allowed=(
    [platform]=""
    [bank]="platform"
    [exam]="platform bank"
    [archive]="platform bank exam"
    [exchange]="platform bank"
    [analysis]="platform bank exam archive"
    [exercise]="platform bank exam archive"
    [widgets]="$base"
    [mimic]="$base widgets"
    [help]="$base widgets mimic"
    [training]="$base widgets mimic help"
    [simulator]="$base widgets mimic"
    [archivewindow]="$base widgets"
    [analysiswindow]="$base widgets archivewindow"
    [control]="$base widgets mimic help training archivewindow analysiswindow"
    [editor]="$base widgets mimic help training archivewindow analysiswindow control"
    [app]="$base widgets mimic help training simulator archivewindow analysiswindow control editor"
    # Fuzz targets exercise the readers of outside files, all of them in the base.
    [fuzz]="$base"
    # The install layout and the build's icon renderer use no folder of ours.
    [packaging]=""
)

failures=0
fail()
{
    echo "$1"
    failures=$((failures + 1))
}

# Every folder with code must have a row: a new folder takes its place in the layers first.
for folder in */; do
    folder=${folder%/}
    case $folder in tests | bench | build* | data | scripts | tools) continue ;; esac
    if compgen -G "$folder/*.cpp" >/dev/null || compgen -G "$folder/*.h" >/dev/null; then
        [ -n "${allowed[$folder]+set}" ] || fail "$folder/: a folder of code the layer table does not name"
    fi
done

for folder in "${!allowed[@]}"; do
    [ -d "$folder" ] || continue
    while IFS=: read -r file line text; do
        included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
        target=${included%%/*}
        [ "$target" != "$included" ] || continue # a file of the same folder
        [ "$target" != "$folder" ] || continue
        [ -n "${allowed[$target]+set}" ] || continue # not one of the code folders
        case " ${allowed[$folder]} " in
            *" $target "*) ;;
            *) fail "$file:$line: $folder/ includes $included, but $target/ is not below $folder/" ;;
        esac
    done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -r "$folder" --include='*.h' --include='*.cpp' || true)

    # The base builds without Qt Widgets; a widget header reached by its module's path would
    # still be found, so it is refused here.
    case " $base fuzz " in
        *" $folder "*)
            while IFS= read -r hit; do
                fail "$hit: a widget header in the base"
            done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets|QtPrintSupport|QtSvgWidgets)/' \
                -r "$folder" --include='*.h' --include='*.cpp' | cut -d: -f1,2 || true)
            ;;
    esac
done

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) break the layers (see CONTRIBUTING.md)"
    exit 1
fi
echo "Layers: every include goes down"
