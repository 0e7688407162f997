# Cross toolchain for 64-bit Windows: Debian's mingw-w64 with the posix
# thread model, which Qt's threads and C++'s std::thread both need.
# Builds Qt for Windows (tools/windows/build-qt) and the game
# (make windows, with QUORVANE_QT_WINDOWS_PREFIX naming that Qt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVANE_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${QUORVANE_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${QUORVANE_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${QUORVANE_MINGW_TRIPLE}-strip CACHE FILEPATH "")

# Headers, libraries and CMake packages come from the target's tree and the
# Windows Qt; programs that run during the build come from the host.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVANE_QT_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVANE_MINGW_TRIPLE})
if(QUORVANE_QT_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${QUORVANE_QT_WINDOWS_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${QUORVANE_QT_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
