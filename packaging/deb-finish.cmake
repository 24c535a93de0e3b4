# Run by CPack after it has built the Debian packages (CPACK_POST_BUILD_SCRIPTS):
# completes what CPack cannot say and rebuilds each package with dpkg-deb.
# - Multi-Arch: same for the library's packages (CPACK_KELMORA_MULTIARCH_SAME),
#   so the library of two architectures can be installed side by side;
# - CPack's postinst and postrm that only run ldconfig are dropped: the
#   library's trigger runs it once, and a package without postrm or conffiles
#   is gone for good after `apt-get remove`, never left in state "rc";
# - a -dbgsym package gets its documents through a link and md5sums of the
#   paths inside the package; the binaries lose their .comment sections;
# - dpkg-deb writes the archive with owner root, members in name order and
#   every time set to SOURCE_DATE_EPOCH, so a package is the same from build
#   to build of one commit.
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(OBJCOPY objcopy REQUIRED)

foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package_file}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package_file} ${tree} COMMAND_ERROR_IS_FATAL ANY)

  set(control_file ${tree}/DEBIAN/control)
  file(READ ${control_file} control)
  string(REGEX MATCH "(^|\n)Package: ([^\n]+)" _ "${control}")
  set(package ${CMAKE_MATCH_2})
  if(package IN_LIST CPACK_KELMORA_MULTIARCH_SAME AND NOT control MATCHES "(^|\n)Multi-Arch:")
    string(REGEX REPLACE "(^|\n)(Architecture: [^\n]+\n)" "\\1\\2Multi-Arch: same\n" control "${control}")
    file(WRITE ${control_file} "${control}")
  endif()

  # A -dbgsym package shares the documents of the package it belongs to,
  # on which it depends with the exact version; its debug files are data.
  if(package MATCHES "^(.+)-dbgsym$")
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${CMAKE_MATCH_1} ${tree}/usr/share/doc/${package} SYMBOLIC)
    file(GLOB_RECURSE debug_files ${tree}/usr/lib/debug/*.debug)
    foreach(f IN LISTS debug_files)
      file(CHMOD ${f} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
  endif()

  # The binaries lose the compiler's notes as well as their symbols, as
  # Debian's own stripping does; the debug files keep what debuggers need.
  if(NOT package MATCHES "-dbgsym$")
    file(GLOB_RECURSE binaries ${tree}/usr/games/* ${tree}/usr/lib/*.so.*)
    foreach(f IN LISTS binaries)
      if(NOT IS_SYMLINK ${f})
        execute_process(COMMAND ${OBJCOPY} --remove-section=.comment --remove-section=.note ${f}
          COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()

  foreach(script postinst postrm)
    if(EXISTS ${tree}/DEBIAN/${script})
      file(STRINGS ${tree}/DEBIAN/${script} lines)
      list(FILTER lines EXCLUDE REGEX "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|[ \t]*ldconfig|fi|)$")
      if(lines)
        message(FATAL_ERROR "${package}: ${script} does more than run ldconfig: ${lines}")
      endif()
      file(REMOVE ${tree}/DEBIAN/${script})
    endif()
  endforeach()

  # The checksums of every file, by its path in the package (CPack writes
  # build paths into those of the -dbgsym packages).
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  list(SORT files)
  set(md5sums "")
  foreach(f IN LISTS files)
    if(NOT IS_SYMLINK ${tree}/${f})
      file(MD5 ${tree}/${f} sum)
      string(APPEND md5sums "${sum}  ${f}\n")
    endif()
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")

  # Every file gets the commit's time, also one that is older than the
  # commit in a working tree (dpkg-deb only clamps newer ones).
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find ${tree} -exec touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +
      COMMAND_ERROR_IS_FATAL ANY)
  endif()

  execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${tree} ${package_file}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
