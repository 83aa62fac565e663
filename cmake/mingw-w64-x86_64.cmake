# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compiler, the
# posix threads flavour (std::thread and std::mutex need it). Used to build
# Qt for Windows and, through Qt's own toolchain file, the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(kestrune_mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kestrune_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kestrune_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${kestrune_mingw_triplet}-windres)
set(CMAKE_AR ${kestrune_mingw_triplet}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${kestrune_mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "Archive indexer")
set(CMAKE_STRIP ${kestrune_mingw_triplet}-strip CACHE FILEPATH "Strip")
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${kestrune_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
