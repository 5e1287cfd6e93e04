# Debian packages the build, the tests and the program need, and a helper that
# installs whichever of them are missing (apt-get update only when something is).
BORVIDY_BUILD_PACKAGES="cmake ninja-build g++ make pkg-config ccache clang clang-format \
qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev \
libgtest-dev libgmock-dev libbenchmark-dev \
libjpeg62-turbo-dev nettle-dev libasound2-dev \
fonts-dejavu-core"

borvidy_ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages (run as root or install them): ${missing[*]}" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y "${missing[@]}"
}
