# Installs the build into a fresh prefix, as a packager or a user would, and checks what lands
# there: the program in bin/, a desktop entry that desktop-file-validate accepts and that names
# the installed program and icon, and the icon in every size of the icon theme.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder to use> -P install_test.cmake
foreach(var BUILD_DIR PREFIX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()
set(id tavvik-reaction-times)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

if(NOT EXISTS "${PREFIX}/bin/${id}" OR IS_DIRECTORY "${PREFIX}/bin/${id}")
    message(FATAL_ERROR "no program at bin/${id}")
endif()
file(GLOB installed_files RELATIVE "${PREFIX}" "${PREFIX}/bin/*")
if(NOT installed_files STREQUAL "bin/${id}")
    message(FATAL_ERROR "bin/ holds more than the program: ${installed_files}")
endif()

set(entry "${PREFIX}/share/applications/${id}.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry at share/applications/${id}.desktop")
endif()
find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND "${VALIDATE}" "${entry}"
    RESULT_VARIABLE invalid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(invalid OR NOT report STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate rejects the entry:\n${report}")
endif()
file(STRINGS "${entry}" exec REGEX "^Exec=")
file(STRINGS "${entry}" icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=${id}" OR NOT icon STREQUAL "Icon=${id}")
    message(FATAL_ERROR "the entry does not start the installed program with its icon: "
        "${exec} ${icon}")
endif()

foreach(size IN ITEMS 16 32 48 64 128 256)
    set(picture "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${id}.png")
    if(NOT EXISTS "${picture}")
        message(FATAL_ERROR "no ${size}x${size} icon in the icon theme")
    endif()
    # The PNG header's width and height, big-endian at bytes 16 and 20.
    file(READ "${picture}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 16 dimensions)
    string(SUBSTRING "${dimensions}" 0 8 w)
    string(SUBSTRING "${dimensions}" 8 8 h)
    math(EXPR width "0x${w}")
    math(EXPR height "0x${h}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "the ${size}x${size} icon is ${width} x ${height}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
