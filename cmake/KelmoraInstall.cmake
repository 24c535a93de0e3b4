# Install layout and the Debian packages.
#   bin/ (games/ in /usr)     kelmora, kelmora-cli
#   lib/                      libzelt.so.<major>.<minor>.0 with its SONAME link,
#                             the development link and pkgconfig/zelt.pc
#                             (lib/<multiarch>/ for the prefix /usr on Debian)
#   lib/kelmora/              kelmora-sound.so, the program's sound back end, and
#                             kelmora-cli-qt.so, kelmora-cli's subcommands that
#                             need Qt (private modules the programs load themselves)
#   include/zelt/zelt.h       the calendar library's C header
#   share/kelmora/            the data folder (read-only: the program writes
#                             only into the user's own folders)
#   share/applications/, share/icons/hicolor/   the desktop entry and its icon
#   share/man/man1/           manual pages
#   share/doc/<package>/      copyright and changelog of each package
# The programs find their data folder at ../share/kelmora from themselves, so
# any prefix works; outside the system's library folders they find the library
# through a RUNPATH relative to themselves. Debian keeps the programs of its
# section games, where this one belongs (the desktop entry files it under
# Game;Amusement;), in /usr/games: the prefix /usr installs them there.
#
# Each file belongs to one install component, which is one Debian package:
#   library      libzelt<major>   the shared library alone
#   development  libzelt-dev      header, pkg-config file, libzelt.so link
#   program      kelmora          everything else
# `cmake --install` without --component installs all three.
include(GNUInstallDirs)
set(KELMORA_MAINTAINER "Kelmora maintainers <kelmora@example.org>"
  CACHE STRING "Maintainer of the Debian package, for its control file and changelog")
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
set(kelmora_library_package libzelt${ZELT_ABI_MAJOR})

install(TARGETS zelt LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  COMPONENT library NAMELINK_COMPONENT development)
install(FILES ${CMAKE_SOURCE_DIR}/zelt/zelt.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelt
  COMPONENT development)

# zelt.pc finds its prefix from its own place, so a copied tree still works.
file(RELATIVE_PATH kelmora_pc_to_prefix
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" kelmora_pc_to_prefix "${kelmora_pc_to_prefix}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/zelt.pc.in ${CMAKE_BINARY_DIR}/zelt.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/zelt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

set(kelmora_programs kelmora-cli)
if(TARGET kelmora)
  list(APPEND kelmora_programs kelmora)
endif()
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(kelmora_program_dir games)
else()
  set(kelmora_program_dir ${CMAKE_INSTALL_BINDIR})
endif()
# The loader searches the system's library folders by itself; a RUNPATH there
# would only shadow them (and Debian refuses one).
if(NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  file(RELATIVE_PATH kelmora_bin_to_lib
    /prefix/${kelmora_program_dir} /prefix/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(${kelmora_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${kelmora_bin_to_lib}")
endif()
install(TARGETS ${kelmora_programs} RUNTIME DESTINATION ${kelmora_program_dir})
# The programs find their modules from their own place, so any prefix works.
set(kelmora_module_dir ${CMAKE_INSTALL_LIBDIR}/kelmora)
file(RELATIVE_PATH kelmora_bin_to_modules
  /prefix/${kelmora_program_dir} /prefix/${kelmora_module_dir})
target_compile_definitions(kelmora_platform PRIVATE KELMORA_MODULE_DIR="${kelmora_bin_to_modules}")
install(TARGETS kelmora_cli_qt LIBRARY DESTINATION ${kelmora_module_dir})
if(TARGET kelmora_sound_sdl)
  install(TARGETS kelmora_sound_sdl LIBRARY DESTINATION ${kelmora_module_dir})
endif()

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

# The changelog's date is the commit's: SOURCE_DATE_EPOCH when the build is
# given one (scripts/package takes it from the commit), else the last commit's
# time, else now (a tree without git history).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(kelmora_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE kelmora_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(kelmora_epoch MATCHES "^[0-9]+$")
  set(kelmora_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${kelmora_epoch})  # string(TIMESTAMP) reads it
  string(TIMESTAMP KELMORA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${kelmora_saved_epoch}")
else()
  string(TIMESTAMP KELMORA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)

# Debian wants the copyright, a compressed changelog and compressed manual
# pages; gzip -n keeps the files the same from build to build.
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
install(FILES ${CMAKE_BINARY_DIR}/kelmora.1.gz ${CMAKE_BINARY_DIR}/kelmora-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(component_package program:kelmora library:${kelmora_library_package} development:libzelt-dev)
  string(REPLACE ":" ";" component_package ${component_package})
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

include(${CMAKE_SOURCE_DIR}/cmake/KelmoraPackage.cmake)
