# Packs the Windows zip (cmake -P, called by the windows-zip target):
# NAME/quorvane.exe beside the DLLs it loads, Qt's plugins in their folders,
# everything stripped, and the licences that shipping them asks for. The
# same inputs give the same bytes: fixed time stamps and modes, entries in
# sorted order, no extra attributes.
#
# Inputs: EXE ZIP NAME STAGE RELEASE_DATE SOURCE_DIR QT_PREFIX OBJDUMP STRIP ZIP_TOOL,
# README (the players' README.txt, already filled in), SIGN (the signing
# command run on the stripped executable as SIGN... IN OUT, or empty),
# FONTS_LICENCE_NOTE (a file naming the licence of the fonts inside the
# program, empty if it carries none), and
# DLL_DIRS, the directories to find DLLs in, separated by colons.
cmake_minimum_required(VERSION 3.25)
string(REPLACE ":" ";" DLL_DIRS "${DLL_DIRS}")

# The plugins the game loads by name at run time: the window system, the
# native look, and the reader of its icon file.
set(plugins platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll)

set(root ${STAGE}/${NAME})
file(REMOVE_RECURSE ${STAGE})
file(REMOVE ${ZIP})
file(MAKE_DIRECTORY ${root})

set(modules "")
foreach(plugin IN LISTS plugins)
    set(from ${QT_PREFIX}/plugins/${plugin})
    if(NOT EXISTS ${from})
        message(FATAL_ERROR "Qt for Windows has no ${plugin}")
    endif()
    get_filename_component(dir ${plugin} DIRECTORY)
    file(COPY ${from} DESTINATION ${root}/${dir})
    list(APPEND modules ${from})
endforeach()
file(COPY ${EXE} DESTINATION ${root})

# The DLLs that the program and the plugins import, and those that these
# import in turn, found where this build keeps them; what is not found
# there is Windows' own, listed in STAGE/system-dlls.txt.
set(pending ${EXE} ${modules})
set(seen "")
set(dlls "")
set(system_dlls "")
while(pending)
    list(POP_FRONT pending binary)
    execute_process(COMMAND ${OBJDUMP} -p ${binary} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    foreach(line IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: +" "" name "${line}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" key)
        if(key IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${key})
        set(found "")
        foreach(dir IN LISTS DLL_DIRS)
            if(EXISTS ${dir}/${name})
                set(found ${dir}/${name})
                break()
            endif()
        endforeach()
        if(found)
            list(APPEND dlls ${found})
            list(APPEND pending ${found})
        else()
            list(APPEND system_dlls ${name})
        endif()
    endforeach()
endwhile()
foreach(dll IN LISTS dlls)
    file(COPY ${dll} DESTINATION ${root})
endforeach()
list(SORT system_dlls CASE INSENSITIVE)
list(JOIN system_dlls "\n" listing)
file(WRITE ${STAGE}/system-dlls.txt "${listing}\n")

file(GLOB_RECURSE binaries ${root}/*.exe ${root}/*.dll)
foreach(binary IN LISTS binaries)
    # strip stamps the PE header with the time, unless it is given one.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${STRIP} --strip-all ${binary}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Signed where a certificate is given: every executable and DLL, so that
# Windows sees one publisher for all the program loads. Without a time-stamp
# server the same certificate gives the same bytes.
if(SIGN)
    string(REPLACE "|" ";" SIGN "${SIGN}")
    foreach(binary IN LISTS binaries)
        execute_process(COMMAND ${SIGN} ${binary} ${binary}.signed COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME ${binary}.signed ${binary})
    endforeach()
    set(signed_note "quorvane.exe, the DLLs beside it and the installer are signed: Windows
shows the publisher the first time it starts. If Windows SmartScreen still
warns about it, click \"More info\" and check the publisher it names before
you click \"Run anyway\".")
else()
    set(signed_note "The program is not signed, so Windows SmartScreen may warn about an unknown
publisher the first time it starts. To start it anyway, click \"More info\",
then \"Run anyway\".")
endif()

# Licences. What Qt was built from comes from its build (tools/windows/build-qt).
function(package_version out package)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
                    OUTPUT_VARIABLE v RESULT_VARIABLE failed)
    if(failed)
        set(v "${package}")
    endif()
    set(${out} "${v}" PARENT_SCOPE)
endfunction()
package_version(gcc_source gcc-mingw-w64-x86-64-posix-runtime)
package_version(mingw_source mingw-w64-x86-64-dev)
package_version(fonts_source fonts-liberation2)
file(READ ${QT_PREFIX}/licences/SOURCE qt_source)
string(STRIP "${qt_source}" qt_source)
string(REPLACE " " "/" qt_snapshot "${qt_source}")
string(REPLACE " " "=" qt_pin "${qt_source}")

set(lic ${root}/licences)
function(copy_to from to)
    get_filename_component(dir ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${from} ${to})
endfunction()
copy_to(${SOURCE_DIR}/LICENSE ${root}/LICENSE.txt)
# What players read first.
file(READ ${README} readme)
string(REPLACE "@SIGNED_NOTE@" "${signed_note}" readme "${readme}")
file(WRITE ${root}/README.txt "${readme}")
copy_to(/usr/share/common-licenses/GPL-3 ${lic}/GPL-3.0.txt)
copy_to(/usr/share/common-licenses/LGPL-3 ${lic}/LGPL-3.0.txt)
copy_to(${QT_PREFIX}/licences/copyright ${lic}/qt/copyright.txt)
copy_to(/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
     ${lic}/gcc/copyright.txt)
copy_to(/usr/share/doc/mingw-w64-x86-64-dev/copyright ${lic}/mingw-w64/copyright.txt)
file(READ ${FONTS_LICENCE_NOTE} FONTS_LICENCE)
if(FONTS_LICENCE)
    copy_to(${FONTS_LICENCE} ${lic}/liberation-fonts/copyright.txt)
    set(fonts_note "It carries the Liberation Sans and Liberation Serif fonts (from
${fonts_source}), under the SIL Open Font License 1.1:
liberation-fonts/copyright.txt.
")
else()
    set(fonts_note "")
endif()

set(dll_names "")
foreach(dll IN LISTS dlls)
    get_filename_component(n ${dll} NAME)
    list(APPEND dll_names ${n})
endforeach()
list(SORT dll_names)
list(JOIN dll_names "\n  " dll_names)
file(WRITE ${lic}/README.txt
"${NAME}: what is in this folder, and under which licence

quorvane.exe is the game. MIT licence: ../LICENSE.txt.
${fonts_note}
The DLLs beside it:
  ${dll_names}

Qt6*.dll and the plugins in platforms/, styles/ and imageformats/ are Qt 6,
under the GNU Lesser General Public License version 3 (LGPL-3.0.txt, which
adds to GPL-3.0.txt). The parts of other authors inside Qt, and their
licences, are listed in qt/copyright.txt. These DLLs were built for Windows
from Debian's source package ${qt_source}, with Debian's patches
and nothing else changed. Its source is at
  https://snapshot.debian.org/package/${qt_snapshot}/
or, on Debian:
  apt-get source ${qt_pin}
The settings it was built with are in tools/windows/build-qt of the
game's source. You may replace these DLLs with your own build of the same
Qt version.

libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's runtime libraries, under
the GNU General Public License version 3 (GPL-3.0.txt) with the GCC Runtime
Library Exception: gcc/copyright.txt. Built by Debian from ${gcc_source}.

libwinpthread-1.dll is mingw-w64's POSIX threads library, under the MIT
(expat) and BSD licences: mingw-w64/copyright.txt. Built by Debian from
${mingw_source}.
")

# Every text file with the line ends Notepad has always shown. The licences
# of others keep their words and lines as their authors wrote them.
file(GLOB_RECURSE texts ${root}/*.txt)
foreach(text IN LISTS texts)
    file(READ ${text} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${text} "${content}")
endforeach()

# Fixed time stamps: the release date's midnight (UTC), or SOURCE_DATE_EPOCH
# where it is given.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(stamp @$ENV{SOURCE_DATE_EPOCH})
else()
    set(stamp "${RELEASE_DATE} 00:00:00 UTC")
endif()

file(GLOB_RECURSE entries RELATIVE ${STAGE} ${root}/*)
list(SORT entries)
file(CHMOD_RECURSE ${root} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
foreach(entry IN LISTS entries)
    execute_process(COMMAND touch -h -d ${stamp} ${STAGE}/${entry} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
list(JOIN entries "\n" listing)
file(WRITE ${STAGE}/entries.txt "${listing}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
                        ${ZIP_TOOL} -X -D -q -9 ${ZIP} -@
                WORKING_DIRECTORY ${STAGE}
                INPUT_FILE ${STAGE}/entries.txt
                COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${ZIP} size)
math(EXPR mb "(${size} + 524288) / 1048576")
message(STATUS "${ZIP}: ${size} bytes (${mb} MB)")
