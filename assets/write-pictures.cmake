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

# mode:map:output
set(pictures
    "bmp:car1.txt:car1.bmp"
    "bmp:car2.txt:car2.bmp"
    "bmp:car3.txt:car3.bmp"
    "bmp:car4.txt:car4.bmp"
    "ico:quorvane.txt:quorvane.ico"
    # The executable's icon resource is the icon's image alone.
    "ico-image:quorvane.txt:quorvane-icon.bin"
)

file(MAKE_DIRECTORY "${OUT_DIR}")
set(differ "")
foreach(picture IN LISTS pictures)
    string(REPLACE ":" ";" entry "${picture}")
    list(GET entry 0 mode)
    list(GET entry 1 map)
    list(GET entry 2 output)
    execute_process(COMMAND "${TOOL}" ${mode} "${SOURCE_DIR}/src/${map}" "${OUT_DIR}/${output}"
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
