# The Debian packages that building and testing Nimbrel need, each beside the check that shows it is installed.
# Sourced by run.sh (build packages only) and test.sh (both groups):
#   missing=(); nimbrel_need_build; nimbrel_need_test; nimbrel_install_missing
# The checks add the names of what is not installed to the array `missing`; nimbrel_install_missing installs them
# with apt-get when run as root, and otherwise names them and fails.

# To configure and build the program and nimbrel-data.
nimbrel_need_build() {
  command -v cmake >/dev/null || missing+=(cmake)
  command -v g++ >/dev/null || missing+=(g++)
  command -v make >/dev/null || missing+=(make)
  [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  command -v pkg-config >/dev/null || missing+=(pkg-config)
  pkg-config --exists tinfo 2>/dev/null || missing+=(libncurses-dev)
  [ -f /usr/include/cairo/cairo.h ] || missing+=(libcairo2-dev)
  # The test of the SVG's text metrics reads the fonts they were taken from.
  pkg-config --exists freetype2 2>/dev/null || missing+=(libfreetype-dev)
  [ -f /usr/include/CLI/CLI.hpp ] || missing+=(libcli11-dev)
  [ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
  [ -f /usr/include/sqlite3.h ] || missing+=(libsqlite3-dev)
  [ -f /usr/include/archive.h ] || missing+=(libarchive-dev)
  [ -f /usr/include/toml++/toml.h ] || missing+=(libtomlplusplus-dev)
  [ -f /usr/include/nettle/sha2.h ] || missing+=(nettle-dev)
  [ -f /usr/include/postgresql/libpq-fe.h ] || missing+=(libpq-dev)
}

# To run every test.
nimbrel_need_test() {
  [ -x /usr/bin/python3 ] || missing+=(python3)
  /usr/bin/python3 -c 'import pyte' 2>/dev/null || missing+=(python3-pyte)
  [ -x /usr/sbin/cupsd ] || missing+=(cups)
  # push, pull and network are tested against a private PostgreSQL server.
  compgen -G '/usr/lib/postgresql/*/bin/initdb' >/dev/null || missing+=(postgresql)
  [ -x /usr/bin/lp ] && [ -x /usr/sbin/lpadmin ] || missing+=(cups-client)
  command -v xmllint >/dev/null || missing+=(libxml2-utils)
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || missing+=(fonts-dejavu-core)
  [ -f /usr/share/zoneinfo/Europe/Berlin ] || missing+=(tzdata)
  [ -x /usr/sbin/locale-gen ] || missing+=(locales)
  command -v groff >/dev/null || missing+=(groff)
  command -v man >/dev/null || missing+=(man-db)
  # The Debian package: built by cpack, its library dependencies by dpkg-shlibdeps, checked by lintian.
  command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
  command -v lintian >/dev/null || missing+=(lintian)
  command -v fakeroot >/dev/null || missing+=(fakeroot)
  command -v file >/dev/null || missing+=(file)
  # The web site of nimbrel-data site: its pages checked by tidy and loaded in headless Chromium.
  command -v tidy >/dev/null || missing+=(tidy)
  command -v chromium >/dev/null || missing+=(chromium)
}

nimbrel_install_missing() {
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
  else
    echo "Missing packages: ${missing[*]} (run this script as root, or install them: sudo apt-get install ${missing[*]})" >&2
    return 1
  fi
}
