# Sourced by run.sh and test.sh: installs the Debian packages that the build,
# the tests and the program need, when any of them is missing.
KEELWISE_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev
  qt6-base-dev qt6-serialport-dev
  postgresql libqt6sql6-sqlite libqt6sql6-psql
  fonts-liberation2 fontconfig
  poppler-utils
  ser2net
  clang libclang-rt-14-dev
)

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "${KEELWISE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
