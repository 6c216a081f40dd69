# Where an installed game puts its parts, relative to the install prefix. The game finds
# its shipped data from the executable's own folder, so the relative path between the two
# is computed here once and compiled into the program (resources/InstallLayout.h.in):
# an installed tree that is moved or unpacked elsewhere still finds its data.
include(GNUInstallDirs)

set(ZORBEL_EXECUTABLE_NAME vantix-zorbel)
# The desktop entry, the AppStream component and the icon share this id.
set(ZORBEL_APP_ID org.vantix.zorbel)

# Debian keeps games and their data apart from other programs: /usr/games and
# /usr/share/games/<package>.
set(ZORBEL_INSTALL_GAMESDIR games CACHE STRING "Folder of the executable, relative to the prefix")
set(ZORBEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/${ZORBEL_EXECUTABLE_NAME}/ResourceFiles
    CACHE STRING "Folder of the shipped data, relative to the prefix")

file(RELATIVE_PATH ZORBEL_DATA_FROM_EXECUTABLE
    "/prefix/${ZORBEL_INSTALL_GAMESDIR}" "/prefix/${ZORBEL_INSTALL_DATADIR}")

# The game's own modules (parts loaded when first needed, see grownups/ProgressModule.h):
# in the build tree and in a copy, the folder "modules" beside the executable; installed,
# where Debian keeps games' own libraries (not a folder ldconfig looks in).
set(ZORBEL_MODULES_FOLDER_NAME modules)
set(ZORBEL_INSTALL_MODULEDIR lib/games/${ZORBEL_EXECUTABLE_NAME}
    CACHE STRING "Folder of the game's modules, relative to the prefix")
file(RELATIVE_PATH ZORBEL_MODULES_FROM_EXECUTABLE
    "/prefix/${ZORBEL_INSTALL_GAMESDIR}" "/prefix/${ZORBEL_INSTALL_MODULEDIR}")
