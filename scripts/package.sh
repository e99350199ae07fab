#!/usr/bin/env bash
# Makes every package of the programs into build/packages/, building what is missing first:
#   orbanel-tools_VERSION_amd64.deb          Debian package (default preset, cpack -G DEB)
#   orbanel-setup-media-VERSION-linux.tar.gz the setup media for Linux (cpack -G TGZ)
#   orbanel-tools-VERSION-win64.zip          the Windows programs and setup media (windows preset)
# ORB_WARNINGS_AS_ERRORS, when set, is handed to both configurations.
set -euo pipefail
cd "$(dirname "$0")/.."

warnings=()
if [ -n "${ORB_WARNINGS_AS_ERRORS:-}" ]; then
    warnings=(-DORB_WARNINGS_AS_ERRORS="$ORB_WARNINGS_AS_ERRORS")
fi
out="$PWD/build/packages"
rm -rf "$out"
mkdir -p "$out"

cmake --preset default "${warnings[@]}" >/dev/null
cmake --build --preset default
(cd build/default && cpack -G DEB -B "$out/linux" && cpack -G TGZ -B "$out/linux")

# The build-time tool runs natively: the Linux build's orb_encipher gives the same header.
cmake --preset windows "${warnings[@]}" \
    -DORB_ENCIPHER_EXECUTABLE="$PWD/build/default/src/kvlib/orb_encipher" >/dev/null
cmake --build --preset windows
(cd build/windows && cpack -G ZIP -B "$out/windows")

find "$out/linux" "$out/windows" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.tar.gz' -o \
    -name '*.zip' \) -exec mv -t "$out" {} +
rm -rf "$out/linux" "$out/windows"
echo "Packages in $out:"
ls -1 "$out"
