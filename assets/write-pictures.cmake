# Writes every picture from its text map, or checks the committed ones.
#
#   cmake -DTOOL=<pixmap-writer> -DSOURCE_DIR=<assets dir> -DOUT_DIR=<dir>
#         [-DCOMPARE=ON] -P write-pictures.cmake
#
# With COMPARE the files go to OUT_DIR and must equal those in SOURCE_DIR.

foreach(var TOOL SOURCE_DIR OUT_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

# mode:map:output[:size]
set(pictures
    "bmp:car1.txt:car1.bmp"
    "bmp:car2.txt:car2.bmp"
    "bmp:car3.txt:car3.bmp"
    "bmp:car4.txt:car4.bmp"
    "ico:quorvane.txt:quorvane.ico"
    # The executable's icon resources are the icon's images alone: the
    # 32x32 one of the icon file, and the sizes Windows shows besides.
    "ico-image:quorvane.txt:quorvane-icon.bin"
    "ico-image:quorvane.txt:quorvane-icon-16.bin:16"
    "ico-image:quorvane.txt:quorvane-icon-24.bin:24"
    "ico-image:quorvane.txt:quorvane-icon-48.bin:48"
    "ico-image:quorvane.txt:quorvane-icon-256.png:256"
)

file(MAKE_DIRECTORY "${OUT_DIR}")
set(differ "")
foreach(picture IN LISTS pictures)
    string(REPLACE ":" ";" entry "${picture}")
    list(GET entry 0 mode)
    list(GET entry 1 map)
    list(GET entry 2 output)
    set(size "")
    list(LENGTH entry fields)
    if(fields GREATER 3)
        list(GET entry 3 size)
    endif()
    execute_process(COMMAND "${TOOL}" ${mode} "${SOURCE_DIR}/src/${map}" "${OUT_DIR}/${output}" ${size}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pixmap-writer failed on src/${map}")
    endif()
    if(COMPARE)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                                "${OUT_DIR}/${output}" "${SOURCE_DIR}/${output}"
                        RESULT_VARIABLE same)
        if(NOT same EQUAL 0)
            list(APPEND differ ${output})
        endif()
    endif()
endforeach()

if(differ)
    message(FATAL_ERROR "Not what src/ says: ${differ}. "
                        "Rebuild them with the assets-regenerate target and commit both.")
endif()
