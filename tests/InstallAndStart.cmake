# Installs the build into a fresh prefix and starts the installed program there as the desktop entry's Exec
# line says, twice: the first start prepares the user's working directory and the window-place store, the
# second must leave both alone.
# cmake -DBUILD=<build folder> -DPREFIX=<empty folder to make> -DSOURCE=<source folder> -P InstallAndStart.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(path bin/kelvora share/kelvora/kelvora.ini share/kelvora/default.bmp share/kelvora/Kelvora.hlp share/kelvora/Kelvora.en.hlp
    share/applications/kelvora.desktop share/icons/hicolor/scalable/apps/kelvora.svg
    share/metainfo/org.tevrin.Kelvora.metainfo.xml share/man/man1/kelvora.1.gz share/doc/kelvora/copyright
    share/doc/kelvora/changelog.gz)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/share/kelvora/desktop)
  message(FATAL_ERROR "the desktop folder was installed with the data")
endif()

file(STRINGS ${PREFIX}/share/applications/kelvora.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
separate_arguments(exec UNIX_COMMAND "${exec}")
if(NOT exec STREQUAL "kelvora;--desktop")
  message(FATAL_ERROR "unexpected Exec line: ${exec}")
endif()

set(home ${PREFIX}/home)
set(workdir ${home}/.local/share/kelvora)
file(MAKE_DIRECTORY ${home})
set(environment HOME=${home} XDG_DATA_HOME=${home}/.local/share XDG_CONFIG_HOME=${home}/.config
  PATH=${PREFIX}/bin:$ENV{PATH} QT_QPA_PLATFORM=offscreen KELVORA_CLOSE_AFTER_START=1)
# The menu starts the program from wherever the desktop is; it must not matter.
function(start_installed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${exec} WORKING_DIRECTORY ${PREFIX}
    RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed program ended with ${rc}")
  endif()
endfunction()

start_installed()
file(GLOB delivered RELATIVE ${SOURCE}/data ${SOURCE}/data/*.*)
foreach(name ${delivered})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/data/${name} ${workdir}/${name} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "the first start did not copy ${name} whole")
  endif()
endforeach()

# The first start made the window-place store, and closing the window kept its place there.
set(store ${home}/.config/Tevrin/Kelvora/2.0)
if(NOT EXISTS ${store})
  message(FATAL_ERROR "the first start made no window-place store")
endif()
function(require_line file regex failure)
  file(STRINGS ${file} found REGEX "${regex}")
  if(NOT found)
    message(FATAL_ERROR "${failure}")
  endif()
endfunction()
require_line(${store} "^FormWidth=" "the window's place was not kept in the store")
file(APPEND ${store} "Mine=1\n")

file(WRITE ${workdir}/kelvora.ini "[Lines]\r\nMashtab=7\r\n")
file(WRITE ${PREFIX}/mine.ini "[Lines]\r\nMashtab=7\r\n")
file(REMOVE ${workdir}/sun.bmp)
start_installed()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PREFIX}/mine.ini ${workdir}/kelvora.ini RESULT_VARIABLE kept)
if(NOT kept EQUAL 0)
  message(FATAL_ERROR "the second start changed the user's kelvora.ini")
endif()
require_line(${store} "^Mine=1$" "the second start replaced the window-place store")
if(NOT EXISTS ${workdir}/sun.bmp)
  message(FATAL_ERROR "the second start did not bring back a missing picture")
endif()
message(STATUS "installed, started twice from ${PREFIX}")
