#!/usr/bin/env bash
# Installs what the Windows tests, the packaging and the installer's test need
# beside the cross-build (scripts/windows/build-deps.sh installs the
# compilers): Wine, a virtual X server and a window manager, NSIS, zip,
# ImageMagick for the screenshots, xdotool to press the installer's buttons,
# Wine's Tahoma (fonts-wine) and the Liberation fonts for the pictures and the
# Wine tests, poppler's tools that read the reports back. Idempotent.
set -euo pipefail
PACKAGES=(wine wine64 xvfb xauth openbox nsis zip unzip imagemagick x11-utils
  xdotool fonts-wine fonts-liberation poppler-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "windows-tools: installing ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
