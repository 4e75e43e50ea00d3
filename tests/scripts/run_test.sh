#!/usr/bin/env bash
# scripts/run configures a new build folder, and only builds (no configure output) one
# that is configured already; either way it builds the program alone, not the tests and
# benchmarks. cmake and the program are stand-ins that note their calls.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build/src/app"
cat >"$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "cmake $*" >>"$CALLS"
FAKE
cat >"$work/build/src/app/sanvek" <<'FAKE'
#!/usr/bin/env bash
echo "sanvek" >>"$CALLS"
FAKE
chmod +x "$work/bin/cmake" "$work/build/src/app/sanvek"
export CALLS="$work/calls" BUILD_DIR="$work/build" PATH="$work/bin:$PATH"

fail() { echo "FAIL: $*"; cat "$CALLS"; exit 1; }

"$root/scripts/run" >/dev/null
grep -q -- "-S $root -B $work/build" "$CALLS" || fail "a new build folder is configured"
grep -qx -- "cmake --build $work/build --parallel --target sanvek" "$CALLS" ||
    fail "a new build folder builds the program alone"
tail -n 1 "$CALLS" | grep -qx "sanvek" || fail "the program starts last"

: >"$CALLS"
touch "$work/build/build.ninja"
"$root/scripts/run" >/dev/null
[ "$(cat "$CALLS")" = "cmake --build $work/build --parallel --target sanvek
sanvek" ] || fail "a configured folder only builds the program"
