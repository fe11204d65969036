# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model, so std::thread and
# its friends work). Programs link statically and need no mingw DLLs; ctest runs them under wine.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DZENDRIK_STAGING=<folder with the cross build's own libraries> ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Libraries come from the mingw sysroot and from a staging folder that holds only what the cross
# build may use: with /usr/include in sight, mingw's g++ would pick up glibc's headers.
set(ZENDRIK_STAGING "" CACHE PATH "Folder with the cross build's headers, libraries and CMake configs")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENDRIK_STAGING)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ZENDRIK_STAGING})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
