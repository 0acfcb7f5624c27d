# The game as a desktop application: its launcher entry, its software-centre listing and its
# icon, installed where freedesktop.org desktops look, and a Debian package made by CPack.
#
# The binary goes to bin/ and the resources to share/sudoku/resources (rules in src/app); the
# game looks for them relative to its own binary, so any prefix works.
include(GNUInstallDirs)

set(SUDOKU_APP_ID io.github.sudokugame.Sudoku)  # desktop entry, metainfo and icon share it
set(sudoku_packaging ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${sudoku_packaging}/${SUDOKU_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${sudoku_packaging}/${SUDOKU_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once as SVG; the fixed sizes that launchers and software centres ask for
# are rendered from it at build time rather than kept as binaries in the tree.
set(sudoku_icon_svg ${sudoku_packaging}/icons/${SUDOKU_APP_ID}.svg)
install(FILES ${sudoku_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(SUDOKU_RSVG_CONVERT rsvg-convert)
if(SUDOKU_RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 48 128 256)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${SUDOKU_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND ${SUDOKU_RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio
              --output=${png} ${sudoku_icon_svg}
      DEPENDS ${sudoku_icon_svg}
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_pngs ${png})
  endforeach()
  add_custom_target(sudoku_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert not found (apt-get install librsvg2-bin): only the scalable "
                  "icon is installed")
endif()

# The daily reminder's user timer and its service, for systemd's user instance; installed, not
# enabled (the player enables it). The service names the installed binary, so it is written at
# install time, when the prefix is known.
install(CODE "set(sudoku_unit_in \"${sudoku_packaging}/sudoku-remind.service.in\")
set(sudoku_unit_out \"${CMAKE_BINARY_DIR}/packaging/sudoku-remind.service\")
set(sudoku_game_bindir \"${SUDOKU_GAME_BINDIR}\")")
install(CODE [[
  set(SUDOKU_GAME_BINARY "${CMAKE_INSTALL_PREFIX}/${sudoku_game_bindir}/sudoku")
  configure_file("${sudoku_unit_in}" "${sudoku_unit_out}" @ONLY)
  file(INSTALL "${sudoku_unit_out}" DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/user")
]])
install(FILES ${sudoku_packaging}/sudoku-remind.timer DESTINATION lib/systemd/user)

# Who holds the rights to what the package installs, the bundled Roboto font included, where
# Debian keeps it for every package.
install(FILES ${sudoku_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/sudoku-game)

# ---- Debian package: cpack -G DEB in a release build ----
# The archive already has a package named "sudoku" (another program, at a higher version), so
# this one is "sudoku-game": apt would otherwise take the archive's for an upgrade of ours.
set(CPACK_PACKAGE_NAME sudoku-game)
set(CPACK_PACKAGE_VENDOR "The Sudoku game's developers")
set(CPACK_PACKAGE_CONTACT "The Sudoku game's developers <sudokugame@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku puzzles in five levels of difficulty")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Fill the 9x9 board so that every row, column and 3x3 box holds the digits 1 to 9 once. "
  "Five modes from a guided training level to Expert, notes, undo, hints, best times, four "
  "colour schemes and shared level links (sudoku://).")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/sudokugame/sudoku")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # sudoku-game_0.1.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library packages come from dpkg-shlibdeps, which reads what the binary links. The font is
# shipped in the resources, so fonts-roboto is not needed at run time. xdg-open opens the
# terms-of-use and privacy pages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened by the first request rather than linked, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
