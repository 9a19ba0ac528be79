# Installs the build into a scratch prefix, moves the installed tree
# elsewhere, starts the installed program there with a fresh home (the window
# once, offscreen, which fills the working directory; then --render):
# the library, the data and the desktop files must all be found relative to
# the program, not in the build or source tree.
#   cmake -DBUILD=... -DSCRATCH=... -P check_install.cmake
file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/star include/ephra.h lib/pkgconfig/ephra.pc share/nocturva/STARXYZ.DAT
          share/applications/org.nocturva.Nocturva.desktop share/metainfo/org.nocturva.Nocturva.metainfo.xml
          share/icons/hicolor/scalable/apps/org.nocturva.Nocturva.svg
          share/icons/hicolor/48x48/apps/org.nocturva.Nocturva.png
          share/icons/hicolor/256x256/apps/org.nocturva.Nocturva.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The library carries a versioned soname and the program asks for that name.
file(GLOB sonames ${prefix}/lib/libephra.so.*)
if(NOT sonames OR NOT EXISTS ${prefix}/lib/libephra.so)
  message(FATAL_ERROR "libephra.so with a versioned name is not installed")
endif()
execute_process(COMMAND objdump -p ${prefix}/bin/star OUTPUT_VARIABLE dyn)
if(NOT dyn MATCHES "NEEDED +libephra\\.so\\.[0-9]+")
  message(FATAL_ERROR "star does not link libephra by its versioned soname:\n${dyn}")
endif()

# A marker only the installed data holds shows where the program took its data.
file(WRITE ${prefix}/share/nocturva/INSTALLED-MARK.TXT "installed data\n")
file(RENAME ${prefix} ${SCRATCH}/moved)
set(moved ${SCRATCH}/moved)

set(env ${CMAKE_COMMAND} -E env --unset=NOCTURVA_DATA_DIR --unset=DISPLAY --unset=WAYLAND_DISPLAY
    HOME=${SCRATCH}/home XDG_DATA_HOME=${SCRATCH}/data LD_LIBRARY_PATH= QT_QPA_PLATFORM=offscreen)
# A first start of the window fills the user's working directory; the
# request to end (SIGTERM) closes it as a logout would.
execute_process(COMMAND ${env} timeout -s TERM 8 ${moved}/bin/star
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT EXISTS ${SCRATCH}/data/nocturva/INSTALLED-MARK.TXT OR NOT EXISTS ${SCRATCH}/data/nocturva/STARXYZ.DAT)
  message(FATAL_ERROR "the working directory was not filled from the installed data (${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${env} ${moved}/bin/star --render ${SCRATCH}/sky.png --size 320x200
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${SCRATCH}/sky.png)
  message(FATAL_ERROR "installed star --render failed (${rc}):\n${out}\n${err}")
endif()

# Other programs build against the library through pkg-config.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${moved}/lib/pkgconfig
      ${PKG_CONFIG} --cflags --libs ephra
    RESULT_VARIABLE rc OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT flags MATCHES "-lephra" OR NOT flags MATCHES "include")
    message(FATAL_ERROR "pkg-config ephra: ${rc} '${flags}'")
  endif()
endif()
file(REMOVE_RECURSE ${SCRATCH})
