#!/usr/bin/env bash
# Installs every Debian package Quillon needs to build, run and test. Safe to run again.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6
  qcoro-qt6-dev libqscintilla2-qt6-dev libpcre2-dev
  # the Tiger compiler: LLVM's C++ API, and clang for its runtime and for building Tiger programs
  llvm-14-dev clang libc6-dev-i386 lib32gcc-12-dev
  # the compile service: its HTTP server and the sandbox its programs run in
  libcpp-httplib-dev bubblewrap
  # tests and benchmarks
  libbenchmark-dev libclang-rt-14-dev haproxy time
  # 32-bit Tiger programs on kernels that cannot run them
  qemu-user
  xvfb xauth openssl python3
  # checking the installed menu entry and AppStream metadata
  desktop-file-utils appstream file
  # start-up measurement and screenshots
  x11-utils xdotool imagemagick libx11-dev libxdamage-dev
  # the real Maven tool chain the exec tests run against, served from Debian's local repository
  maven default-jdk-headless libexec-maven-plugin-java libmaven-clean-plugin-java
  libmaven-resources-plugin-java libmaven-compiler-plugin-java libsurefire-java
  libmaven-jar-plugin-java libmaven-install-plugin-java libplexus-utils2-java
  # sound playback backend
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)

$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${packages[@]}"
