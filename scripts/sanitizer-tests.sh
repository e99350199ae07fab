#!/usr/bin/env bash
# Builds the "debug" preset (address and undefined-behaviour sanitizers, the first fault stops
# the program) and runs the whole test suite under it; the preset's test settings point the leak
# checker at cmake/lsan-suppressions.txt. ORB_WARNINGS_AS_ERRORS=ON builds with -Werror.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset debug -DORB_WARNINGS_AS_ERRORS="${ORB_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build --preset debug
ctest --preset debug
