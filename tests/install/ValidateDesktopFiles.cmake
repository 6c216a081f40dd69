# Runs a desktop-file validator and fails on any error or warning it reports (hints and
# pedantic notes pass): cmake -DVALIDATOR=… -DARGS=… -DFILE=… -P this
if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "not installed: ${FILE}")
endif()
if(NOT VALIDATOR)
    message(FATAL_ERROR "validator not found; tools/install-deps.sh installs it")
endif()
execute_process(COMMAND "${VALIDATOR}" ${ARGS} "${FILE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT result EQUAL 0 OR out MATCHES "(error|warning):")
    message(FATAL_ERROR "${FILE} is not valid")
endif()
