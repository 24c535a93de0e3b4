# The Debian packages, built by CPack (`cpack -G DEB` in the build folder, or
# scripts/package, which also hardens the build and checks the result):
#   kelmora           the programs, the data folder, desktop entry, icons and
#                     manual pages
#   libzelt<major>    the calendar library (named after its SONAME major)
#   libzelt-dev       the library's header, pkg-config file and link
# and for each a -dbgsym package with the debug symbols (.ddeb).
# packaging/deb-finish.cmake then completes what CPack cannot say itself.
set(CPACK_PACKAGE_NAME kelmora)
set(CPACK_PACKAGE_VENDOR "Kelmora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KELMORA_MAINTAINER})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE kelmora)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack keeps the binaries unstripped until it moves their debug sections into
# the -dbgsym packages and strips them itself.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs need the library of this build, which is installed nowhere
# yet: dpkg-shlibdeps finds it in the build folder, and the dependency on its
# package is the exact version below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

# kelmora: the program.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME kelmora)
# The desktop entry files it under Game;Amusement;; the programs are in
# /usr/games.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION games)
set(CPACK_COMPONENT_PROGRAM_DEPENDS library)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
  "Chinese birth-chart reading with a Chinese user interface
Kelmora reads a birth chart: type a name, sex and birth date (solar or lunar,
with hour) and it shows both calendars, the four pillars, star sign, zodiac
animal, bone weight and the palace chart with its stars, with readings on
character, love, career and luck, which it can preview and print.
.
The package also holds kelmora-cli, which answers the same questions on the
command line for people and scripts.")
# What the program finds only at run time, which dpkg-shlibdeps cannot see.
set(kelmora_runtime_depends
  # The design's faces, found through fontconfig: 宋体, 楷体 and a face for
  # the window's text, each with the Latin face that draws its letters and
  # digits (platform/font_substitutions.cpp): DejaVu Serif Condensed, P052
  # and DejaVu Sans.
  fonts-arphic-gbsn00lp fonts-arphic-gkai00mp fonts-wqy-zenhei
  fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  # The General MIDI soundfont FluidSynth plays the tunes with, under one of
  # the names platform/sound/soundfont.cpp looks for in /usr/share/sounds/sf2.
  "timgm6mb-soundfont | fluid-soundfont-gm"
  # Qt's SQLite driver, a plugin Qt SQL loads for the people kept (档案).
  libqt6sql6-sqlite
  # Traditional characters (繁體): OpenCC's dictionaries, which the program
  # reads from /usr/share/opencc (libopencc itself comes through
  # dpkg-shlibdeps), and the traditional faces of the same styles as the two
  # above, 新細明體 and 標楷體, which hold Taiwan's forms.
  libopencc-data fonts-arphic-bsmi00lp fonts-arphic-bkai00mp
)
list(JOIN kelmora_runtime_depends ", " CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS)
# Qt's own dialogs in Chinese; the faces that hold Hong Kong's forms (説, 鋭,
# 着 …), which the Big5 faces lack: without them those few characters come
# from another face.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-arphic-ukai, fonts-noto-cjk")

# libzelt<major>: the shared library alone. Its symbols file names the version
# of the package each export came with; the trigger runs ldconfig once for all
# packages of a run (CPack's own ldconfig scripts are taken out again).
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${kelmora_library_package})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(kelmora_library_about "libzelt computes, through a small C interface, the Chinese lunar calendar
from 1900 to 2100 with its leap months, the solar terms, the four pillars of
a birth, its star sign, zodiac animal and bone weight, and the twelve palaces
with the placement of 38 stars.
.
")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "Chinese calendar and birth-chart library of Kelmora
${kelmora_library_about}This package holds the shared library.")
configure_file(${CMAKE_SOURCE_DIR}/packaging/libzelt.symbols ${CMAKE_BINARY_DIR}/package-control/symbols COPYONLY)
file(WRITE ${CMAKE_BINARY_DIR}/package-control/shlibs
  "libzelt ${ZELT_ABI_MAJOR} ${kelmora_library_package} (>= ${PROJECT_VERSION})\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
  ${CMAKE_SOURCE_DIR}/packaging/triggers
  ${CMAKE_BINARY_DIR}/package-control/shlibs
  ${CMAKE_BINARY_DIR}/package-control/symbols)

# libzelt-dev: what a program built against the library needs.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzelt-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "Chinese calendar and birth-chart library of Kelmora (development files)
${kelmora_library_about}This package holds the C header zelt/zelt.h, the link libzelt.so and the
pkg-config file: build with `pkg-config --cflags --libs zelt`.")

# Multi-Arch, no ldconfig scripts, and archives that are the same from build
# to build.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb-finish.cmake)
set(CPACK_KELMORA_MULTIARCH_SAME ${kelmora_library_package} libzelt-dev ${kelmora_library_package}-dbgsym)
include(CPack)
