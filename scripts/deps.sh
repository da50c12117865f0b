#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: installs them with apt-get
# when run as root, otherwise prints the one line to run and fails.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev
  libpugixml-dev zlib1g-dev libdeflate-dev libfreetype-dev libstb-dev
  libsqlite3-dev libvorbis-dev
  fonts-noto-cjk fonts-arphic-ukai espeak-ng sox xvfb xauth x11-utils openbox
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  emscripten node-acorn dpkg-dev fontconfig python3-fonttools
  chromium chromium-driver python3-selenium python3-numpy python3-pil openssl nginx
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # Packages that bring a service (nginx) must not start it: the project runs its own
  # nginx from a configuration in the build folder, and a system one would serve port 80.
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' >/usr/sbin/policy-rc.d
    chmod 755 /usr/sbin/policy-rc.d
    trap 'rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run this once, then try again:" >&2
  echo "sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
