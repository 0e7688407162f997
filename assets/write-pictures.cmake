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

# mode:map:output[:size]; an icon file's maps are MAP[@SIZE] between commas.
# The 16 and 24 px images have maps of their own; 48 and 256 are the 32x32
# map scaled. The window's icon file and the executable's icon group hold
# the same images in the same order, the 32x32 one first.
set(icon_maps "quorvane.txt,quorvane-16.txt,quorvane-24.txt,quorvane.txt@48,quorvane.txt@256")
set(pictures
    "bmp:car1.txt:car1.bmp"
    "bmp:car2.txt:car2.bmp"
    "bmp:car3.txt:car3.bmp"
    "bmp:car4.txt:car4.bmp"
    "ico:${icon_maps}:quorvane.ico"
    # The executable's icon resources are the icon's images alone.
    "ico-image:quorvane.txt:quorvane-icon.bin"
    "ico-image:quorvane-16.txt:quorvane-icon-16.bin"
    "ico-image:quorvane-24.txt:quorvane-icon-24.bin"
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
    if(mode STREQUAL "ico")
        string(REPLACE "," ";" maps "${map}")
        list(TRANSFORM maps PREPEND "${SOURCE_DIR}/src/")
        execute_process(COMMAND "${TOOL}" ico "${OUT_DIR}/${output}" ${maps} RESULT_VARIABLE result)
    else()
        execute_process(COMMAND "${TOOL}" ${mode} "${SOURCE_DIR}/src/${map}" "${OUT_DIR}/${output}" ${size}
                        RESULT_VARIABLE result)
    endif()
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
