# Install layout and the Debian package.
#   bin/                      kelmora, kelmora-cli
#   lib/                      libzelt.so.<version> with its SONAME link, the
#                             development link and zelt.pc
#   include/zelt/zelt.h       the calendar library's C header
#   share/kelmora/            the data folder (read-only: the program writes
#                             only into the user's own folders)
#   share/applications/, share/icons/hicolor/   the desktop entry and its icon
#   share/man/man1/, share/doc/kelmora/         manual pages, copyright, changelog
# The programs find their data folder at ../share/kelmora from themselves and
# the library at ../lib from themselves, so any prefix works.
include(GNUInstallDirs)
set(KELMORA_MAINTAINER "Kelmora maintainers <kelmora@example.org>"
  CACHE STRING "Maintainer of the Debian package, for its control file and changelog")

set_target_properties(zelt PROPERTIES VERSION ${PROJECT_VERSION}.0 SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS zelt LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/zelt/zelt.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelt)

# zelt.pc finds its prefix from its own place, so a copied tree still works.
file(RELATIVE_PATH kelmora_pc_to_prefix
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" kelmora_pc_to_prefix "${kelmora_pc_to_prefix}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/zelt.pc.in ${CMAKE_BINARY_DIR}/zelt.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/zelt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

file(RELATIVE_PATH kelmora_bin_to_lib
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
set(kelmora_programs kelmora-cli)
if(TARGET kelmora)
  list(APPEND kelmora_programs kelmora)
endif()
set_target_properties(${kelmora_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${kelmora_bin_to_lib}")
install(TARGETS ${kelmora_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(kelmora_share ${CMAKE_INSTALL_DATADIR}/kelmora)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${kelmora_share} PATTERN .keep EXCLUDE)
install(FILES ${KELMORA_DATA_DIR}/kelmora.res ${KELMORA_DATA_DIR}/kelmora-data.res
  DESTINATION ${kelmora_share})

set(kelmora_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${kelmora_desktop}/kelmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kelmora_desktop}/kelmora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${kelmora_desktop}/kelmora-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kelmora.png)
endforeach()

# Debian wants the copyright, a compressed changelog and compressed manual
# pages; gzip -n keeps the files the same from build to build.
set(kelmora_doc ${CMAKE_INSTALL_DATADIR}/doc/kelmora)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${kelmora_doc})
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
find_program(KELMORA_GZIP gzip REQUIRED)
set(kelmora_gzipped)
foreach(file ${CMAKE_BINARY_DIR}/changelog ${CMAKE_SOURCE_DIR}/packaging/kelmora.1
        ${CMAKE_SOURCE_DIR}/packaging/kelmora-cli.1)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.gz
    COMMAND ${KELMORA_GZIP} -9nc ${file} > ${CMAKE_BINARY_DIR}/${name}.gz
    DEPENDS ${file})
  list(APPEND kelmora_gzipped ${CMAKE_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(kelmora_install_docs ALL DEPENDS ${kelmora_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${kelmora_doc})
install(FILES ${CMAKE_BINARY_DIR}/kelmora.1.gz ${CMAKE_BINARY_DIR}/kelmora-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(${CMAKE_SOURCE_DIR}/cmake/KelmoraPackage.cmake)
