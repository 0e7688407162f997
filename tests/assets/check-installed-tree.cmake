# Installs the desktop files and icons into an empty prefix and checks them
# the way a desktop would find them: the entry names an icon that exists at
# every installed size, and the metainfo and entry validate as a tree.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component desktop
                        --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()

set(entry "${PREFIX}/share/applications/org.quorvane.Quorvane.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
if(NOT EXISTS "${PREFIX}/share/metainfo/org.quorvane.Quorvane.metainfo.xml")
    message(FATAL_ERROR "no metainfo installed")
endif()

file(STRINGS "${entry}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
foreach(size 32 64 128 256)
    set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${icon}.png")
    if(NOT EXISTS "${png}")
        message(FATAL_ERROR "icon '${icon}' missing at ${size}x${size}")
    endif()
endforeach()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "installed desktop entry: ${out}")
endif()

execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree: ${out}")
endif()
message(STATUS "${out}")
