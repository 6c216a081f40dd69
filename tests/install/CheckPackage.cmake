# Makes the Debian package into a folder of its own and checks it as the archive would:
# lintian reports no error or warning, the package names what it loads at run time (which
# dpkg-shlibdeps cannot see) and its licence. cmake -DBUILD_DIR=… -DWORK_DIR=… -P this
find_program(LINTIAN lintian)
find_program(DPKG_DEB dpkg-deb)
if(NOT LINTIAN OR NOT DPKG_DEB)
    message(FATAL_ERROR "lintian or dpkg-deb not found; tools/install-deps.sh installs them")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB packages "${WORK_DIR}/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${WORK_DIR}, found: ${packages}")
endif()

execute_process(COMMAND "${LINTIAN}" --fail-on error,warning "${packages}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT result EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian found errors or warnings")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${packages}" Depends OUTPUT_VARIABLE depends)
foreach(needed libqt6sql6-sqlite festival festvox-us-slt-hts sox lame libsdl2-mixer-2.0-0 libzip4 qt6-qpa-plugins)
    if(NOT depends MATCHES "(^|[ ,])${needed}([ ,(]|\n|$)")
        message(FATAL_ERROR "Depends does not name ${needed}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" -x "${packages}" "${WORK_DIR}/unpacked" RESULT_VARIABLE result)
file(GLOB copyright "${WORK_DIR}/unpacked/usr/share/doc/*/copyright")
if(NOT result EQUAL 0 OR NOT copyright)
    message(FATAL_ERROR "the package holds no copyright file")
endif()
file(READ "${copyright}" text)
if(NOT text MATCHES "License: GPL-3.0-or-later")
    message(FATAL_ERROR "the copyright file does not name the licence GPL-3.0-or-later")
endif()

# The game's modules, where the installed executable looks for it, and the Qt
# libraries it loads named by dpkg-shlibdeps from the module itself.
foreach(module progress handover)
    if(NOT EXISTS "${WORK_DIR}/unpacked/usr/games/../lib/games/vantix-zorbel/${module}.so")
        message(FATAL_ERROR "the package holds no ${module} module in usr/lib/games/vantix-zorbel")
    endif()
endforeach()
foreach(needed libqt6charts6 libqt6printsupport6)
    if(NOT depends MATCHES "(^|[ ,])${needed}([ ,(]|\n|$)")
        message(FATAL_ERROR "Depends does not name ${needed}, which the Progress page's module loads: ${depends}")
    endif()
endforeach()
