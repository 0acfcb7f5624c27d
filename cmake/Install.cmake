# The game as a desktop application: its launcher entry, its software-centre listing and its
# icon, installed where freedesktop.org desktops look, and a Debian package made by CPack.
#
# The binary goes to games/ and the resources to share/sudoku/resources (rules in src/app); the
# game looks for them relative to its own binary, so any prefix works.
include(GNUInstallDirs)

set(SUDOKU_APP_ID io.github.sudokugame.Sudoku)  # desktop entry, metainfo and icon share it
set(sudoku_packaging ${PROJECT_SOURCE_DIR}/packaging)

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

# The launcher entry, and the daily reminder's service for systemd's user instance with its
# timer (installed, not enabled: the player enables it). The entry and the service name the
# installed binary by its full path, so they are written at install time, when the prefix is
# known.
install(CODE "set(sudoku_packaging \"${sudoku_packaging}\")
set(sudoku_written \"${CMAKE_BINARY_DIR}/packaging\")
set(sudoku_game_bindir \"${SUDOKU_GAME_BINDIR}\")
set(sudoku_app_id \"${SUDOKU_APP_ID}\")
set(sudoku_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  set(SUDOKU_GAME_BINARY "${CMAKE_INSTALL_PREFIX}/${sudoku_game_bindir}/sudoku")
  configure_file("${sudoku_packaging}/${sudoku_app_id}.desktop.in"
                 "${sudoku_written}/${sudoku_app_id}.desktop" @ONLY)
  file(INSTALL "${sudoku_written}/${sudoku_app_id}.desktop"
       DESTINATION "${CMAKE_INSTALL_PREFIX}/${sudoku_datadir}/applications")
  configure_file("${sudoku_packaging}/sudoku-remind.service.in"
                 "${sudoku_written}/sudoku-remind.service" @ONLY)
  file(INSTALL "${sudoku_written}/sudoku-remind.service"
       DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/user")
]])
install(FILES ${sudoku_packaging}/sudoku-remind.timer DESTINATION lib/systemd/user)

# Who holds the rights to what the package installs, and the package's changelog, where Debian
# keeps them for every package; the manual page in the games' section. Both are compressed as
# Debian's tools do it (gzip -9n: no name or time in the header, so every build is the same).
set(sudoku_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/sudoku-game)
install(FILES ${sudoku_packaging}/copyright DESTINATION ${sudoku_doc})
set(sudoku_gz)
foreach(pair "changelog:changelog.Debian.gz" "sudoku.6:sudoku.6.gz")
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${sudoku_packaging}/${from} > ${CMAKE_BINARY_DIR}/packaging/${to}
    DEPENDS ${sudoku_packaging}/${from} VERBATIM)
  list(APPEND sudoku_gz ${CMAKE_BINARY_DIR}/packaging/${to})
endforeach()
add_custom_target(sudoku_docs ALL DEPENDS ${sudoku_gz})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${sudoku_doc})
install(FILES ${CMAKE_BINARY_DIR}/packaging/sudoku.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# What lintian says of the package and we keep, each with its reason.
install(FILES ${sudoku_packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME sudoku-game)

# ---- Debian package: cpack -G DEB in a release build ----
# The archive already has a package named "sudoku" (another program, at a higher version), so
# this one is "sudoku-game": apt would otherwise take the archive's for an upgrade of ours.
set(CPACK_PACKAGE_NAME sudoku-game)
set(CPACK_PACKAGE_VENDOR "The Sudoku game's developers")
set(CPACK_PACKAGE_CONTACT "The Sudoku game's developers <sudokugame@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision, as in packaging/changelog: 0.1.0-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku puzzles in five levels of difficulty")
# Lines of at most 80 characters, as Debian's tools show them; CPack indents each.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Fill the 9x9 board so that every row, column and 3x3 box holds the digits\n"
  "1 to 9 once. Five modes from a guided training level to Expert, each playing\n"
  "its levels in order; notes, undo and redo, hints, and an explanation of the\n"
  "next logical step; best times per mode; four colour schemes, two light and\n"
  "two dark, and a day and night mode. A level can be shared with a link\n"
  "(sudoku://), and a daily reminder can be turned on as a user timer.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/sudokugame/sudoku")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed as `DESTDIR=stage cmake --install --prefix /usr --strip` would: the rules that write
# paths into files (the reminder's service, the font links) see the prefix /usr, not the stage,
# and the binary is stripped.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # sudoku-game_0.1.0-1_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library packages come from dpkg-shlibdeps, which reads what the binary links. The font is
# Debian's (the resources link to its files). xdg-open opens the terms-of-use and privacy pages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened by the first request rather than linked, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-roboto-unhinted")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
