#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing,
# so a machine that already has them pays nothing. The X server, xauth and the
# X utilities let the tests open a real game window without a desktop; Mesa's
# GL and EGL drivers give the renderer a device with or without a display.
# Python builds and decodes the data-structure text forms in their tests and
# is the independent peer of the INI and half-float tests (and, with FreeType,
# numpy and unicodedata, of the text library's fonts, matrices and tables). FFmpeg's libraries
# decode video files. LLVM's lld links the build's programs. The game's fonts
# are rendered from DejaVu and, for Chinese, Japanese and Korean, WenQuanYi
# Micro Hei (one 5 MB package); the text library's Thai tests use Loma.
# Node runs the flexible-box layout library's npm package, pinned by the lock
# file in tests/flex_yoga, as the peer of the engine's flex layout.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libgif-dev libbz2-dev libssl-dev libcurl4-openssl-dev libzip-dev libsdl2-dev libjson-c-dev libogg-dev libvorbis-dev liblua5.4-dev libbox2d-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei fonts-tlwg-loma-ttf
  libimgui-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libgl-dev libgl1-mesa-dri libegl1 libegl-mesa0
  clang libclang-rt-14-dev
  xvfb xauth x11-utils locales
  python3 openssl python3-freetype python3-pil python3-numpy
)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# A locale with a decimal comma, so the tests can show that number text and
# parsing never follow the process locale.
ensure_comma_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
}

# The layout peer's package, installed again only when the lock file changed
# since the last install.
ensure_flex_peer() {
  local dir=tests/flex_yoga
  [ -f "$dir/node_modules/.package-lock.json" ] && [ ! "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ] && return 0
  echo "Installing the flex layout peer's npm package"
  npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
}

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# A Node.js from elsewhere (with its own npm) does as well as Debian's.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -eq 0 ]; then
  ensure_comma_locale
  ensure_flex_peer
  exit 0
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_comma_locale
ensure_flex_peer
