# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The package's version, the top entry of debian/changelog, is the version
# the game shows.
#   cmake -DCHANGELOG=<debian/changelog> -DVERSION=<the game's version> -P check-version.cmake

file(STRINGS "${CHANGELOG}" top LIMIT_COUNT 1)
if(NOT top MATCHES "^quorvane \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not start with a quorvane entry: ${top}")
endif()
set(package_version "${CMAKE_MATCH_1}")
if(NOT package_version STREQUAL VERSION)
    message(FATAL_ERROR "debian/changelog says ${package_version}, the game says ${VERSION}: "
                        "add a changelog entry for ${VERSION} (dch -v ${VERSION})")
endif()
message(STATUS "package and game are both version ${VERSION}")
