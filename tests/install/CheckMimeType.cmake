# Builds a MIME database from the installed file type alone, as the package's trigger does
# for the system, and checks that it maps word family files to their type:
# cmake -DUPDATE_MIME_DATABASE=… -DPACKAGE_FILE=… -DWORK_DIR=… -P this
if(NOT EXISTS "${PACKAGE_FILE}")
    message(FATAL_ERROR "not installed: ${PACKAGE_FILE}")
endif()
if(NOT UPDATE_MIME_DATABASE)
    message(FATAL_ERROR "update-mime-database not found (package shared-mime-info)")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/packages")
file(COPY "${PACKAGE_FILE}" DESTINATION "${WORK_DIR}/packages")
execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${WORK_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT result EQUAL 0 OR out MATCHES "[Ww]arning|[Ee]rror")
    message(FATAL_ERROR "${PACKAGE_FILE} is not a valid shared-mime-info file")
endif()
file(READ "${WORK_DIR}/globs2" globs)
if(NOT globs MATCHES "application/x-vantix-zorbel-family:\\*\\.zorbelfamily")
    message(FATAL_ERROR "the database does not map *.zorbelfamily:\n${globs}")
endif()
