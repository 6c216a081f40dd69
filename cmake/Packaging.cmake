# Installing the game (cmake --install) and its Debian package (the "package" target).
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/rendericon ${CMAKE_BINARY_DIR}/tools/rendericon)
add_subdirectory(${CMAKE_SOURCE_DIR}/app/desktop ${CMAKE_BINARY_DIR}/app/desktop)

install(TARGETS vantix-zorbel RUNTIME DESTINATION ${ZORBEL_INSTALL_GAMESDIR})
# The parts loaded when first needed (the Progress page, the hand-over between starts).
install(TARGETS zorbel_progress_module zorbel_handover_module LIBRARY DESTINATION ${ZORBEL_INSTALL_MODULEDIR})
# Resolve every symbol at start, so that the relocation table can be read-only (as
# Debian's own packages are linked).
target_link_options(vantix-zorbel PRIVATE LINKER:-z,relro LINKER:-z,now)
# The shipped data, SavedData.txt and DolchLists.txt included as the first run's defaults;
# the installed game never writes them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/ResourceFiles/ DESTINATION ${ZORBEL_INSTALL_DATADIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZORBEL_EXECUTABLE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantix Zorbel maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling game for children of 4 to 8")
# The menu entry's path is made while installing, from the prefix the package installs to:
# installed into a staging folder (DESTDIR) with the package's own prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package format needs a maintainer with an address; the project has none to give,
# so the address is in the reserved .invalid domain, where no mail can go astray. There
# is no home page: the field is left out.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantix Zorbel maintainers <maintainers@vantix-zorbel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary above it.
set(CPACK_PACKAGE_DESCRIPTION "The child hears a recorded word and drags letter tiles onto one slot per
letter until the word is spelled; right letters get a check mark and a
finished word a star and applause. An adult chooses the words: the five
Dolch sight-word lists (Pre-K to Grade 3) and any number of word families.
Every user keeps their own choices.")
# Libraries come from dpkg-shlibdeps; these are what it cannot see because they are loaded
# at run time: the tiles' font, Qt's window-system plugins, SDL_mixer, Qt's SQLite driver
# (the learning record) and the voice that records the adult's own word families.
# One package per list entry, so that more can follow.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(ZORBEL_DEB_DEPENDS
    fonts-comic-neue
    qt6-qpa-plugins
    # SDL_mixer is opened at the first sound (dlopen), where dpkg-shlibdeps cannot see it.
    "libsdl2-mixer-2.0-0 (>= 2.6)"
    # libzip is opened at the first family file shared (dlopen) as well.
    "libzip4 (>= 1.7)"
    # The "QSQLITE" plugin, found by name when the learning record is first opened.
    libqt6sql6-sqlite
    # Run as programs when a family is recorded: the voice, the cleaner and the encoder.
    festival
    festvox-us-slt-hts
    sox
    lame
)
set(ZORBEL_DEB_SUGGESTS
    espeak-ng
)
list(JOIN ZORBEL_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN ZORBEL_DEB_SUGGESTS ", " CPACK_DEBIAN_PACKAGE_SUGGESTS)
include(CPack)
