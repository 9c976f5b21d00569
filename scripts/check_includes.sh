#!/usr/bin/env bash
# Checks the include rules of the source tree:
#  - third-party platform headers (SDL, SDL_ttf/FreeType, FluidSynth, ALSA,
#    Ogg/Vorbis, iconv, Dear ImGui) are included only in src/platform/seam/,
#    in the tests of the seam (tests/platform/seam/) and in the sample-game
#    generator's seam (tools/sample_game/seam/, its Ogg encoder);
#  - no header outside the seam names a type of those libraries (comments and
#    string literals aside);
#  - each source folder includes only the folders below it in one order of
#    layers, records at the bottom, app/ at the top (the table below), so
#    that no two folders include each other.
# Usage: check_includes.sh [ROOT]. Prints every offending line; exits 1 on any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

third_party='#[[:space:]]*include[[:space:]]*<(SDL|ft2build|freetype|fluidsynth|alsa/|vorbis/|ogg/|iconv\.h|imgui)'
library_types='\b(SDL_[A-Za-z]+|_TTF_Font|TTF_Font|fluid_[a-z_]+_t|snd_seq_t|OggVorbis_File|iconv_t|ImGui[A-Za-z]*)\b'

platform_all="platform/system platform/graphics platform/sound platform/input platform/text platform/window"
# The layers above the database, bottom first.
upper_layers="world actors player scene play app"

# A layer above the database may include the records, the platform (not its
# seam), the stage, the database, the layers below it and its own. Sets
# $allowed, as allowed_for does: the checks run without a process per file.
up_to() {
    local layer
    allowed="records $platform_all stage database"
    for layer in $upper_layers; do
        allowed="$allowed $layer"
        [ "$layer" = "$1" ] && break
    done
}

# Sets $allowed to what each folder under src/ may include (folders of src/,
# prefix match).
allowed_for() {
    case "$1" in
        src/records*)            allowed="records" ;;
        src/platform/system*)    allowed="records platform/system" ;;
        src/platform/graphics*)  allowed="records platform/system platform/graphics" ;;
        src/platform/sound*)     allowed="records platform/system platform/sound" ;;
        src/platform/input*)     allowed="records platform/system platform/input" ;;
        src/platform/text*)      allowed="records platform/system platform/graphics platform/text" ;;
        src/platform/window*)    allowed="records platform/system platform/graphics platform/sound platform/input platform/text platform/window" ;;
        src/platform/seam*)      allowed="records platform" ;;
        src/stage*)              allowed="records stage" ;;
        src/database*)           allowed="records platform/system platform/graphics platform/sound platform/input platform/text platform/window stage database" ;;
        src/world*)              up_to world ;;
        src/actors*)             up_to actors ;;
        src/player*)             up_to player ;;
        src/scene*)              up_to scene ;;
        src/play/*)              up_to play ;;
        src/app*)                up_to app ;;
        tools/sample_game*)      up_to app; allowed="$allowed sample_game" ;;
        *)                       allowed="" ;;
    esac
}

status=0
fail() { echo "check_includes: $*"; status=1; }

# Each check greps all its files at once; grep's "FILE:LINE:TEXT" lines then
# name the offenders.
outside_seam=() headers_outside_seam=() layered=()
while IFS= read -r f; do
    case "$f" in
        src/platform/seam/*|tests/platform/seam/*|tools/*/seam/*) ;;
        *)
            outside_seam+=("$f")
            case "$f" in *.h) headers_outside_seam+=("$f") ;; esac
            ;;
    esac
    case "$f" in src/*|tools/*) layered+=("$f") ;; esac
done < <(find $(ls -d src tests bench fuzz tools 2>/dev/null) -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "${#outside_seam[@]}" -gt 0 ]; then
    while IFS=: read -r f line _; do
        fail "$f:$line: a third-party platform header outside platform/seam"
    done < <(grep -nHE "$third_party" "${outside_seam[@]}" || true)
fi

# String literals and line comments are blanked before a header's lines are
# searched for a library's type; a file's name holds neither.
if [ "${#headers_outside_seam[@]}" -gt 0 ]; then
    while IFS=: read -r f line _; do
        fail "$f:$line: a third-party library type in a header outside platform/seam"
    done < <(grep -nHE "$library_types" "${headers_outside_seam[@]}" |
             sed -E 's#"([^"\\]|\\.)*"#""#g; s#//.*##' |
             grep -E "^[^:]*:[0-9]+:.*$library_types" || true)
fi

if [ "${#layered[@]}" -gt 0 ]; then
    while IFS=: read -r f line text; do
        inc="${text#*\"}"
        inc="${inc%%\"*}"
        allowed_for "$f"
        ok=0
        for a in $allowed; do
            case "$inc" in "$a"/*) ok=1; break ;; esac
        done
        [ "$ok" = 1 ] || fail "$f:$line: includes \"$inc\", which its folder may not include"
    done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' "${layered[@]}" || true)
fi

if [ "$status" = 0 ]; then
    echo "check_includes: the include rules hold"
fi
exit "$status"
