#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need (or
# the packages named on the command line), and does nothing when they are all
# there already.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n qt6-image-formats-plugins
  qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
  libgtest-dev appstream desktop-file-utils xvfb openbox
  at-spi2-core python3-pyatspi dbus dbus-x11 xdotool
  fonts-liberation2 fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
  echo "Hiányzó csomagok; telepítsd őket rendszergazdaként:" >&2
  echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
