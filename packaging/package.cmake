# Installing as any Linux program does: the menu entry, its icons and the documents beside the
# programs and their manual pages, and the Debian package of all of it
# (cmake --build build/release --target package makes mav2_<version>_<arch>.deb).
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED) # Debian's librsvg2-bin

# Made at build time: manual pages and the changelog compressed as Debian keeps them (-n: no
# name or time stamp inside, so that every build makes the same bytes), and the icon's PNG sizes
# rendered from its SVG.
set(PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_DIR})
set(PACKAGING_FILES)
foreach(source man/mav2.6 man/mavnodes.6 packaging/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${PACKAGING_DIR}/${name}.gz
    COMMAND sh -c "'${GZIP_PROGRAM}' -9nc '${CMAKE_SOURCE_DIR}/${source}' > '${PACKAGING_DIR}/${name}.gz'"
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND PACKAGING_FILES ${PACKAGING_DIR}/${name}.gz)
endforeach()
set(ICON_SIZES 64 256)
foreach(size ${ICON_SIZES})
  add_custom_command(OUTPUT ${PACKAGING_DIR}/mav2-${size}.png
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${PACKAGING_DIR}/mav2-${size}.png
            ${CMAKE_SOURCE_DIR}/packaging/mav2.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/mav2.svg VERBATIM)
  list(APPEND PACKAGING_FILES ${PACKAGING_DIR}/mav2-${size}.png)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${PACKAGING_FILES})

install(TARGETS mav2 mavnodes RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING_DIR}/mav2.6.gz ${PACKAGING_DIR}/mavnodes.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/mav2.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ICON_SIZES})
  install(FILES ${PACKAGING_DIR}/mav2-${size}.png RENAME mav2.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/mav2.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md packaging/copyright ${PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package. Its library dependencies are the ones dpkg-shlibdeps finds the programs linked
# with, under the names Debian gives them (SDL2's and libpng's runtime packages among them).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mav2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOOM II level editor and WAD-file utility")
# CPack puts the summary first and indents the lines; an empty line separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "MAV II opens the game's main WAD and patch WADs and offers a command prompt
with tools for their directories: list, dump, extract and wrap entries, build
a new main WAD or group patch WADs into one.

Its full-screen map editor edits the levels MAP01 to MAP32 in four modes
(Things, LineDefs, Vertexes, Sectors), checks them, and builds the BSP nodes,
reject table and blockmap the game needs when a level is saved. A level can
be tried in the game at once. mavnodes rebuilds the play data of the levels
of a WAD in batch.

It needs a DOOM II main WAD: Freedoom's freedoom2.wad is found by itself.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section for programs in /usr/games. A tool for making levels
# is development, as its menu entry says too.
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "MAV II maintainers <maintainers@users.noreply.c-seed-e4385aac.example>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS chocolate-doom)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "freedoom | doom-wad")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
