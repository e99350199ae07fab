#!/usr/bin/env bash
# The window core and the programs' own sources name no toolkit: only the back ends in
# src/ui/<back end>/ include its headers.
set -euo pipefail
cd "$(dirname "$0")/../.."
found=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]*|qt[a-z]*/|windows\.h|commctrl\.h)' \
            src/ui src/bugnote src/setupchooser --include='*.h' --include='*.cpp' \
        | grep -vE '^src/ui/(qt|win32)/' || true)
if [ -n "$found" ]; then
    echo "toolkit headers outside the back ends:" >&2
    echo "$found" >&2
    exit 1
fi
echo "no toolkit header in the core or the programs"
