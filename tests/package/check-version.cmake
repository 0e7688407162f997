# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The top entry of debian/changelog is the release the game shows: its
# version, and the day it came out.
#   cmake -DCHANGELOG=<debian/changelog> -DVERSION=<version> -DDATE=<YYYY-MM-DD>
#         -P check-version.cmake

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${CHANGELOG}" lines)
list(GET lines 0 top)
if(NOT top MATCHES "^quorvane \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not start with a quorvane entry: ${top}")
endif()
set(package_version "${CMAKE_MATCH_1}")
if(NOT package_version STREQUAL VERSION)
    message(FATAL_ERROR "debian/changelog says ${package_version}, the game says ${VERSION}: "
                        "add a changelog entry for ${VERSION} (dch -v ${VERSION})")
endif()

# The entry's trailer: " -- Name <address>  Mon, 21 Dec 2026 12:00:00 +0000"
foreach(line IN LISTS lines)
    if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        break()
    endif()
endforeach()
if(NOT CMAKE_MATCH_3)
    message(FATAL_ERROR "the top entry of debian/changelog has no dated trailer line")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_1}")
set(package_date "${CMAKE_MATCH_3}-0${month}-0${day}")
string(REGEX REPLACE "-0([0-9][0-9])" "-\\1" package_date "${package_date}")
if(NOT package_date STREQUAL DATE)
    message(FATAL_ERROR "debian/changelog dates ${VERSION} ${package_date}, the game ${DATE}")
endif()
message(STATUS "package and game are both version ${VERSION} of ${DATE}")
