# What the build and the tests need from Debian 12, for sourcing by run-panel.sh and
# test-all.sh. qim_need_packages installs the missing ones with apt-get when run as root
# (apt-get update once, then one install), and otherwise prints the exact command and
# returns 1.

QIM_PACKAGES_BUILD=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix python3)
QIM_PACKAGES_RUN=(wine wine64 xvfb x11-utils x11-xserver-utils imagemagick xdotool locales openbox)
QIM_PACKAGES_TEST=(clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libpng-dev libx11-dev)

qim_need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}"
        apt-get update &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" || {
            echo "apt-get could not install: ${missing[*]}" >&2
            return 1
        }
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}

# Configures and builds the Windows program with the MinGW-w64 toolchain; further arguments
# go to the configure (test-all.sh: -DQIM_WERROR=ON).
qim_build_windows() {
    local root=$1 dir=$2
    shift 2
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@" >/dev/null &&
        cmake --build "$dir"
}
