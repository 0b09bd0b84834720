# Installing and the Debian package: the configurator's folder as it is delivered (the configurator,
# the Windows and Linux players it copies onto discs, the icon, the audio library, sample skins and
# styles) goes to lib/<multiarch>/kavimaker/, with a kavimaker command, a menu entry, AppStream data,
# icons, the manual page in English and German, the copyright and the changelog.
#
#   cmake --install build [--prefix DIR]       cpack --config build/CPackConfig.cmake     (tools/package.sh)

set(KAVI_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
find_program(KAVI_GZIP gzip REQUIRED)

# The configurator finds the players beside itself: the command is a link into its folder.
file(RELATIVE_PATH kavi_command_target /${CMAKE_INSTALL_BINDIR} /${KAVI_INSTALL_FOLDER}/Kavimaker)
file(MAKE_DIRECTORY ${KAVI_PACKAGE_DIR})
file(CREATE_LINK ${kavi_command_target} ${KAVI_PACKAGE_DIR}/kavimaker SYMBOLIC)
install(FILES ${KAVI_PACKAGE_DIR}/kavimaker DESTINATION ${CMAKE_INSTALL_BINDIR})

# Compressed as Debian wants them: the most, and without the name and time of the file.
foreach(source kavimaker.1 kavimaker.de.1 changelog)
  add_custom_command(OUTPUT ${KAVI_PACKAGE_DIR}/${source}.gz
    COMMAND ${KAVI_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/${source} > ${KAVI_PACKAGE_DIR}/${source}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source})
  list(APPEND kavi_compressed ${KAVI_PACKAGE_DIR}/${source}.gz)
endforeach()
add_custom_target(kavi_package_docs ALL DEPENDS ${kavi_compressed})

install(FILES ${KAVI_PACKAGE_DIR}/kavimaker.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KAVI_PACKAGE_DIR}/kavimaker.de.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1 RENAME kavimaker.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.kavimaker.Kavimaker.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.kavimaker.Kavimaker.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${KAVI_PACKAGE_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kavimaker)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kavimaker)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavimaker)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kavimaker team")
set(CPACK_PACKAGE_CONTACT "Kavimaker team <team@kavimaker.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn a folder into an autostarting video menu")
# The extended description; CPack indents it and adds the summary as its first line.
set(CPACK_PACKAGE_DESCRIPTION "Kavimaker turns a folder, the root of a CD, DVD or USB stick, into a video
menu that starts by itself when the disc is inserted, on Windows and on
Linux desktops, without installing anything there. It writes the menu, the
players for both systems and the autostart files into the folder, makes
pictures from frames of the videos, checks the folder before burning and
writes its ISO image.

Besides its window it builds and checks folders from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries that travel with the disc's Linux player are its own, not the system's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${KAVI_INSTALL_FOLDER}/Linux/lib)
# Loaded at run time, so no library dependency names them: frames of the videos and the audio library
# need GStreamer's demuxers and decoders.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, xdg-utils")
include(CPack)
