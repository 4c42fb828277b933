# Every library the game links, found once and offered as imported targets.
# Each of them comes from a Debian package listed in tools/debian-packages.txt.
find_package(PkgConfig REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)             # libsdl2-dev
pkg_check_modules(ZZIP REQUIRED IMPORTED_TARGET zziplib)          # libzzip-dev
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)             # libglew-dev
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)                 # libgl-dev
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)         # libopenal-dev
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile) # libvorbis-dev
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)               # libogg-dev
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis) # libvorbis-dev (tests and benchmarks make their Ogg files)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo pango cairo glib-2.0 gobject-2.0) # libpango1.0-dev libcairo2-dev libglib2.0-dev
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)          # libcurl4-openssl-dev
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg) # libturbojpeg0-dev
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)            # libpng-dev
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)   # libssl-dev
pkg_check_modules(LIBSSL REQUIRED IMPORTED_TARGET libssl)         # libssl-dev (the tests' web server)

find_package(Boost REQUIRED)                                       # libboost-dev
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)              # libsimpleini-dev
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED) # libutfcpp-dev
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)  # libstb-dev
find_path(LODEPNG_INCLUDE_DIR lodepng.h REQUIRED)                  # liblodepng-dev
find_library(LODEPNG_LIBRARY lodepng REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
find_package(Threads REQUIRED)
