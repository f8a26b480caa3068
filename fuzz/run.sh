#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer on) and runs each
# one for the given number of seconds (default 60), all four side by side.
# Usage: fuzz/run.sh [seconds] [build-folder]
# Corpora and crash files stay in the build folder; the seeds come from the
# game's particle lists and the test fixtures.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$root/build/fuzz}
mkdir -p "$out"
out=$(cd "$out" && pwd)

CXX=${CXX:-clang++}
flags="-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address -I$root $(pkg-config --cflags sdl2 SDL2_image)"
libs="$(pkg-config --libs sdl2 SDL2_image) -lpugixml -lz"
engine="base/log.cpp base/trace.cpp base/ref.cpp platform/plist.cpp platform/files.cpp platform/atomic_write.cpp
        render/blend.cpp render/image.cpp render/texture.cpp media/particle_config.cpp media/embedded_data.cpp
        media/atlas.cpp media/skeleton_json.cpp media/skeleton_data.cpp media/skeleton_pose.cpp
        media/animation_state.cpp"

objects=""
for src in $engine; do
    obj="$out/$(echo "$src" | tr / _).o"
    if [ ! -f "$obj" ] || [ "$root/engine/$src" -nt "$obj" ]; then
        $CXX $flags -c "$root/engine/$src" -o "$obj"
    fi
    objects="$objects $obj"
done

seed() {  # target, files...
    dir="$out/corpus_$1"
    mkdir -p "$dir"
    shift
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
    return 0
}
seed plist "$root"/resources/particles/*.plist "$root"/resources/strings/*.plist
seed particle "$root"/resources/particles/*.plist
seed atlas "$root"/tests/engine/data/*.atlas
seed skeleton "$root"/tests/engine/data/*.json

pids=""
for target in plist particle atlas skeleton; do
    $CXX $flags -fsanitize=fuzzer "$root/fuzz/${target}_fuzz.cpp" $objects $libs -o "$out/${target}_fuzz"
    # Each target runs in a folder of its own: libFuzzer names its job log fuzz-0.log.
    mkdir -p "$out/run_$target"
    (cd "$out/run_$target" && "../${target}_fuzz" -max_total_time="$seconds" -jobs=1 -workers=1 \
        -rss_limit_mb=2048 -artifact_prefix="$out/${target}_" "../corpus_$target" > "$out/${target}.log" 2>&1) &
    pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
for target in plist particle atlas skeleton; do
    echo "$target: $(cat "$out/${target}.log" "$out/run_$target"/fuzz-*.log 2>/dev/null |
        grep -a -E 'Done [0-9]+ runs|ERROR|deadly signal' | tail -1)"
done
exit $status
