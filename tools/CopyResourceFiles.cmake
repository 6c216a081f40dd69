# Copies the shipped ResourceFiles folder beside the built game. SavedData.txt and
# DolchLists.txt hold the choices made in the game and are never overwritten.
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(file IN LISTS files)
    set(target "${DEST_DIR}/${file}")
    if(file STREQUAL "SavedData.txt" OR file STREQUAL "DolchLists.txt")
        if(EXISTS "${target}")
            continue()
        endif()
    endif()
    get_filename_component(dir "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SOURCE_DIR}/${file}" "${target}" ONLY_IF_DIFFERENT)
endforeach()
