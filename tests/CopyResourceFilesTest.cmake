# Copying the shipped data beside the game must never undo choices made in the game:
# SavedData.txt and DolchLists.txt are copied only when they are not there yet.
set(work "${WORK_DIR}/copy-resource-files-test")
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/src/SavedData.txt" "shipped")
file(WRITE "${work}/src/DolchLists.txt" "ON")
file(WRITE "${work}/src/WordFamilies.txt" "new family")
file(WRITE "${work}/src/MP3Files/f/cat.mp3" "ID3")

function(copy_and_check label expected_saved expected_dolch)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${work}/src -DDEST_DIR=${work}/dest
                            -P "${SCRIPT}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${label}: copy failed")
    endif()
    file(READ "${work}/dest/SavedData.txt" saved)
    file(READ "${work}/dest/DolchLists.txt" dolch)
    file(READ "${work}/dest/WordFamilies.txt" families)
    if(NOT saved STREQUAL expected_saved OR NOT dolch STREQUAL expected_dolch
       OR NOT families STREQUAL "new family" OR NOT EXISTS "${work}/dest/MP3Files/f/cat.mp3")
        message(FATAL_ERROR "${label}: got '${saved}' '${dolch}' '${families}'")
    endif()
endfunction()

copy_and_check("first copy" "shipped" "ON")
file(WRITE "${work}/dest/SavedData.txt" "chosen in the game")
file(WRITE "${work}/dest/DolchLists.txt" "OFF")
file(WRITE "${work}/dest/WordFamilies.txt" "stale")
copy_and_check("rebuild" "chosen in the game" "OFF")
file(REMOVE_RECURSE "${work}")
message(STATUS "resource copy keeps saved choices")
