# The 32-bit x86 build: the host's g++ with -m32 against Debian's multiarch
# i386 libraries (tools/debian-packages-i386.txt), run on the same machine.
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake
# Nothing else in the build changes. tools/setup --i386 <build folder>
# installs what it needs and lays zziplib's i386 headers in the build folder.
# The machine runs what it builds, so this is no cross build: tests,
# generators and the art tools run as they do on 64 bits.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)

# SSE2 floating point, as on x86-64: the x87 unit's excess precision would
# round sums and products differently, and a seeded game would not replay
# the same on both builds. Every x86 processor of the last twenty years has
# SSE2. Files past 2 GiB and dates past 2038 work as on 64 bits.
set(VELMORANT_I386_FLAGS
    "-m32 -march=i686 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
set(CMAKE_C_FLAGS_INIT "${VELMORANT_I386_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VELMORANT_I386_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# Libraries and packages of the i386 architecture only: pkg-config reads the
# i386 folders (and the private one zziplib's headers were laid in), and
# find_library looks in /usr/lib/i386-linux-gnu, never in the amd64 folders.
# The compiler checks read this file again in folders of their own under
# CMakeFiles/, in the same process: only the build's own reading sets the
# folders, so the private one stays the build folder's.
if(NOT CMAKE_BINARY_DIR MATCHES "/CMakeFiles/")
  set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_BINARY_DIR}/zziplib-i386/pkgconfig:\
/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
endif()
unset(ENV{PKG_CONFIG_PATH})
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu
    /usr/lib/x86_64-linux-gnu/cmake)
