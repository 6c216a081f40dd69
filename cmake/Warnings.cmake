# Compiler warnings for every C++ target the project builds, applied once from the top
# level after all folders are added, so a new target or a moved folder gets them without
# a line of its own. ZORBEL_WERROR turns them into errors (the "ci" preset sets it).
option(ZORBEL_WERROR "Treat compiler warnings as errors" OFF)

set(ZORBEL_WARNING_FLAGS
    -Wall
    -Wextra
    -Wshadow
    -Wnon-virtual-dtor
    -Woverloaded-virtual
)
if(ZORBEL_WERROR)
    list(APPEND ZORBEL_WARNING_FLAGS -Werror)
endif()

# Every compiled target defined in `dir` and the folders below it.
function(zorbel_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        zorbel_collect_targets(${subdir} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives the warning flags to the compiled targets of `dir` and its subfolders. The flags
# are private: a library's users, Qt's generated moc and resource sources included in
# the same target, get them only as part of that target.
function(zorbel_enable_warnings dir)
    zorbel_collect_targets(${dir} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${ZORBEL_WARNING_FLAGS}>)
        endif()
    endforeach()
endfunction()
