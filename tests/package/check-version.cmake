# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The top entry of debian/changelog is the release the game shows: its
# upstream version (before the Debian revision, which packaging-only fixes
# raise) is the game's version, and the day it came out is the game's date
# for the first revision. A revision of its own, and no epoch.
#   cmake -DCHANGELOG=<debian/changelog> -DVERSION=<version> -DDATE=<YYYY-MM-DD>
#         -P check-version.cmake

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${CHANGELOG}" lines)
list(GET lines 0 top)
if(NOT top MATCHES "^quorvane \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not start with a quorvane entry: ${top}")
endif()
set(package_version "${CMAKE_MATCH_1}")
if(NOT package_version MATCHES "^([^:]+)-([0-9][0-9A-Za-z.~+]*)$")
    message(FATAL_ERROR "debian/changelog's version ${package_version} is not "
                        "<upstream>-<revision>: the package is not Debian's own")
endif()
set(upstream "${CMAKE_MATCH_1}")
set(revision "${CMAKE_MATCH_2}")
if(NOT upstream STREQUAL VERSION)
    message(FATAL_ERROR "debian/changelog says ${package_version}, the game says ${VERSION}: "
                        "add a changelog entry for ${VERSION}-1 (dch -v ${VERSION}-1)")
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
# A later revision is a later packaging of the same release.
if(revision STREQUAL "1" AND NOT package_date STREQUAL DATE)
    message(FATAL_ERROR "debian/changelog dates ${package_version} ${package_date}, the game ${DATE}")
endif()
if(package_date STRLESS DATE)
    message(FATAL_ERROR "debian/changelog dates ${package_version} ${package_date}, "
                        "before the game's release on ${DATE}")
endif()
message(STATUS "package ${package_version} packages the game's version ${VERSION} of ${DATE}")
