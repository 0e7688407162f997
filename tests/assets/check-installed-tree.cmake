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

# Both named for the app id the build gives the game (APP_ID), by which a
# Wayland desktop finds the entry for its window; the metainfo names the
# same id and launches that entry.
set(entry "${PREFIX}/share/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
if(NOT EXISTS "${metainfo}")
    message(FATAL_ERROR "no metainfo at ${metainfo}")
endif()
file(READ "${metainfo}" meta)
string(FIND "${meta}" "<id>${APP_ID}</id>" at)
if(at LESS 0)
    message(FATAL_ERROR "the metainfo's id is not ${APP_ID}")
endif()
string(FIND "${meta}" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>" at)
if(at LESS 0)
    message(FATAL_ERROR "the metainfo does not launch ${APP_ID}.desktop")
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
