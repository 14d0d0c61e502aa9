#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Idempotent: packages already present are skipped, so a second run is quick.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6
  firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libxml2-dev libxml2-utils zlib1g-dev
  libgtest-dev libbenchmark-dev time
  clang
  libxlsxwriter-dev
  fonts-liberation
  xvfb xauth poppler-utils unzip
  qt6-translations-l10n
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The tests run under the users' locale, pt_BR.UTF-8: generate it once.
ensure_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf8'; then
    echo "install-deps: generating the pt_BR.UTF-8 locale"
    $SUDO sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen > /dev/null
    $SUDO locale-gen > /dev/null
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  ensure_locale
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_locale
