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

# A family the adult made in the built game stays listed after a rebuild.
file(WRITE "${work}/dest/WordFamilies.txt" "new family\r\nWeek 12\r\ngone\r\n")
file(WRITE "${work}/dest/MP3Files/Week 12/dog.mp3" "ID3")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${work}/src -DDEST_DIR=${work}/dest -P "${SCRIPT}")
file(READ "${work}/dest/WordFamilies.txt" families HEX)
# "new family", CR LF, "Week 12", CR LF: file(READ) as text would drop the CRs.
if(NOT families STREQUAL "6e65772066616d696c790d0a5765656b2031320d0a")
    message(FATAL_ERROR "family made in the game: got ${families}")
endif()
file(REMOVE_RECURSE "${work}")
message(STATUS "resource copy keeps saved choices and families made in the game")
