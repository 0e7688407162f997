# The Windows build (make windows): the game as a GUI program with its
# resource script linked in, its tests run under Wine, and the zip that
# players unpack anywhere.

enable_language(RC)

# Two builds of one commit give the same bytes: no link time stamps, and no
# build directory names in the objects.
add_link_options(-Wl,--no-insert-timestamp)
# Windows 10 and later, as Qt 6 needs: an older Windows refuses the program
# outright instead of failing on a missing DLL function.
add_link_options(-Wl,--major-subsystem-version,10 -Wl,--minor-subsystem-version,0
                 -Wl,--major-os-version,10 -Wl,--minor-os-version,0)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# The resource compiler stamps every file it embeds with its modification
# time, which a fresh checkout sets anew: every step of the build is given
# the release date's midnight instead, as the zip's entries are.
execute_process(COMMAND date -u -d "${QUORVANE_RELEASE_DATE} 00:00:00" +%s
                OUTPUT_VARIABLE QUORVANE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUORVANE_RELEASE_EPOCH}")

# Where the DLLs of a Windows program of this build lie: Qt's, and the
# compiler's runtime (libstdc++, libgcc, winpthreads).
function(quorvane_runtime_dir out file)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} knows no ${file}")
    endif()
    file(REAL_PATH "${path}" path)
    get_filename_component(dir "${path}" DIRECTORY)
    set(${out} ${dir} PARENT_SCOPE)
endfunction()
quorvane_runtime_dir(QUORVANE_GCC_DLL_DIR libstdc++-6.dll)
quorvane_runtime_dir(QUORVANE_PTHREAD_DLL_DIR libwinpthread-1.dll)
set(QUORVANE_WINDOWS_DLL_DIRS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}
    ${QUORVANE_GCC_DLL_DIR} ${QUORVANE_PTHREAD_DLL_DIR})
list(REMOVE_DUPLICATES QUORVANE_WINDOWS_DLL_DIRS)

# The resource compiler embeds the icon images and the manifest without
# telling the build about them: the program is rebuilt when one changes.
function(quorvane_rc_depends)
    file(GLOB images ${PROJECT_SOURCE_DIR}/assets/quorvane-icon*)
    set_source_files_properties(${QUORVANE_WIN32_RC} DIRECTORY ${PROJECT_SOURCE_DIR}/app PROPERTIES
                                OBJECT_DEPENDS "${images};${PROJECT_BINARY_DIR}/assets/quorvane.manifest")
endfunction()
cmake_language(DEFER CALL quorvane_rc_depends)

# Every test program runs under wine64, in a Wine prefix of this build. The
# offscreen platform that the window's tests use reads its fonts from one
# directory: the Liberation faces, as on Linux.
set(QUORVANE_WINE_RUN ${PROJECT_SOURCE_DIR}/tools/windows/wine-run)
set(QUORVANE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
find_path(QUORVANE_TEST_FONT_DIR LiberationSans-Regular.ttf
          PATHS /usr/share/fonts/truetype/liberation2 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(JOIN QUORVANE_WINDOWS_DLL_DIRS ":" dll_path)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVANE_WINE_RUN} --prefix ${QUORVANE_WINE_PREFIX}
    --dlls ${dll_path} --fonts ${QUORVANE_TEST_FONT_DIR} --)

# The zip: the program, the DLLs and plugins it loads, the licences.
set(QUORVANE_ZIP_NAME quorvane-${QUORVANE_DISPLAY_VERSION}-windows-x64)
set(QUORVANE_ZIP ${PROJECT_BINARY_DIR}/${QUORVANE_ZIP_NAME}.zip)
find_program(QUORVANE_ZIP_TOOL zip REQUIRED)
find_program(QUORVANE_MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
set(zip_script ${PROJECT_SOURCE_DIR}/cmake/windows-zip.cmake)
# The licence of the fonts inside the program, known once assets/ is read.
set(fonts_licence_note ${PROJECT_BINARY_DIR}/carried-fonts-licence.txt)
function(quorvane_note_fonts_licence)
    file(CONFIGURE OUTPUT ${fonts_licence_note} CONTENT "${QUORVANE_CARRIED_FONTS_LICENCE}")
endfunction()
cmake_language(DEFER CALL quorvane_note_fonts_licence)
# What players read first in the zip.
set(QUORVANE_WINDOWS_README ${PROJECT_BINARY_DIR}/README.txt)
# Whether it is signed, the packing step says: it is the one that signs.
set(SIGNED_NOTE "@SIGNED_NOTE@")
configure_file(${PROJECT_SOURCE_DIR}/assets/windows/README.txt.in ${QUORVANE_WINDOWS_README} @ONLY)

# Signing, when a certificate is given (make windows QUORVANE_SIGN_PKCS12=...
# QUORVANE_SIGN_PASSWORD_FILE=... [QUORVANE_SIGN_TIMESTAMP_URL=...]): every
# executable and DLL, and the installer. Without one, nothing is signed.
set(QUORVANE_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file to sign the executable and the installer with")
set(QUORVANE_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the PKCS#12 file's password")
set(QUORVANE_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server for the signatures, or empty")
set(sign "")
if(QUORVANE_SIGN_PKCS12)
    find_program(QUORVANE_OSSLSIGNCODE osslsigncode REQUIRED)
    set(sign ${PROJECT_SOURCE_DIR}/tools/windows/sign|${QUORVANE_OSSLSIGNCODE}|${QUORVANE_SIGN_PKCS12}|${QUORVANE_SIGN_PASSWORD_FILE}|${QUORVANE_NAME})
    if(QUORVANE_SIGN_TIMESTAMP_URL)
        string(APPEND sign "|--timestamp|${QUORVANE_SIGN_TIMESTAMP_URL}")
    endif()
endif()

# The packing step, also run again by the tests to see it give the same bytes.
set(QUORVANE_ZIP_COMMAND ${CMAKE_COMMAND}
    -DREADME=${QUORVANE_WINDOWS_README}
    -DSIGN=${sign}
    -DEXE=$<TARGET_FILE:quorvane>
    -DNAME=${QUORVANE_ZIP_NAME}
    -DRELEASE_DATE=${QUORVANE_RELEASE_DATE}
    -DFONTS_LICENCE_NOTE=${fonts_licence_note}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DQT_PREFIX=${QT6_INSTALL_PREFIX}
    -DDLL_DIRS=${dll_path}
    -DOBJDUMP=${QUORVANE_MINGW_OBJDUMP}
    -DSTRIP=${CMAKE_STRIP}
    -DZIP_TOOL=${QUORVANE_ZIP_TOOL})
add_custom_command(OUTPUT ${QUORVANE_ZIP}
    COMMAND ${QUORVANE_ZIP_COMMAND} -DZIP=${QUORVANE_ZIP} -DSTAGE=${PROJECT_BINARY_DIR}/zip-stage
            -P ${zip_script}
    DEPENDS quorvane ${zip_script} ${PROJECT_SOURCE_DIR}/LICENSE ${fonts_licence_note}
            ${QUORVANE_WINDOWS_README} ${QUORVANE_SIGN_PKCS12}
    COMMENT "Packing ${QUORVANE_ZIP_NAME}.zip"
    VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${QUORVANE_ZIP})

# The installer, built from the zip's folder. The tests build it again, also
# as a later version.
set(QUORVANE_MSI ${PROJECT_BINARY_DIR}/${QUORVANE_ZIP_NAME}.msi)
find_program(QUORVANE_WIXL wixl REQUIRED)
find_program(QUORVANE_MSIBUILD msibuild REQUIRED)
find_program(QUORVANE_FAKETIME faketime REQUIRED)
find_program(QUORVANE_WRESTOOL wrestool REQUIRED)
set(msi_script ${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake)
set(QUORVANE_MSI_COMMAND ${CMAKE_COMMAND}
    -DROOT=${PROJECT_BINARY_DIR}/zip-stage/${QUORVANE_ZIP_NAME}
    -DNAME=${QUORVANE_NAME}
    -DTITLE=${QUORVANE_TITLE}
    -DPUBLISHER=${QUORVANE_PUBLISHER}
    -DRELEASE_DATE=${QUORVANE_RELEASE_DATE}
    -DWIXL=${QUORVANE_WIXL}
    -DMSIBUILD=${QUORVANE_MSIBUILD}
    -DFAKETIME=${QUORVANE_FAKETIME}
    -DWRESTOOL=${QUORVANE_WRESTOOL}
    -DSIGN=${sign})
add_custom_command(OUTPUT ${QUORVANE_MSI}
    COMMAND ${QUORVANE_MSI_COMMAND} -DVERSION=${QUORVANE_DISPLAY_VERSION} -DMSI=${QUORVANE_MSI}
            -DWORK=${PROJECT_BINARY_DIR}/msi-work -P ${msi_script}
    DEPENDS ${QUORVANE_ZIP} ${msi_script}
    COMMENT "Building ${QUORVANE_ZIP_NAME}.msi"
    VERBATIM)
add_custom_target(windows-msi ALL DEPENDS ${QUORVANE_MSI})
