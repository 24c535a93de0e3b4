# The Debian package, built by CPack (`cpack -G DEB` in the build folder, or
# scripts/package). Shared-library dependencies come from dpkg-shlibdeps; the
# fonts, the soundfont and Qt's SQLite driver are named here, since the
# program finds them through fontconfig, SDL_mixer and Qt's plugin loader at
# run time, which dpkg-shlibdeps cannot see.
set(CPACK_PACKAGE_NAME kelmora)
set(CPACK_PACKAGE_VENDOR "Kelmora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KELMORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese birth-chart reading with a Chinese user interface")
set(CPACK_PACKAGE_DESCRIPTION
  "Kelmora reads a birth chart: type a name, sex and birth date (solar or lunar,
with hour) and it shows both calendars, the four pillars, star sign, zodiac
animal, bone weight and the palace chart with its stars, with readings on
character, love, career and luck, which it can preview and print.
.
The package also holds kelmora-cli, which answers the same questions on the
command line, and the calendar library libzelt with its C header and
pkg-config file.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-arphic-gbsn00lp, fonts-arphic-gkai00mp, fonts-wqy-zenhei, fonts-dejavu-core, fonts-dejavu-extra, fonts-urw-base35, timgm6mb-soundfont, libqt6sql6-sqlite")
# The traditional faces serve the 繁體 display only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-translations-l10n, fonts-arphic-bsmi00lp, fonts-arphic-bkai00mp, fonts-arphic-ukai, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The public library needs the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/triggers)
include(CPack)
