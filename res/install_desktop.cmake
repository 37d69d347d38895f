# Install-time part of res/CMakeLists.txt: writes the desktop entry with the Path key set to
# the data folder under the prefix in use now and the Exec key naming the program by its
# absolute path there (a bare name would start nothing when that prefix's bin folder is not
# on PATH), and installs it (file(INSTALL) honours DESTDIR
# and records the file in the install manifest). Each install writes into a folder of its
# own, so that two installs running at once (cmake --install, cpack) do not collide.
# Needs STRIPOLO_DESKTOP_IN, STRIPOLO_STAGING, STRIPOLO_DATADIR, STRIPOLO_BINDIR and
# CMAKE_INSTALL_PREFIX.
function(sotto_prefisso cartella risultato)
  if(IS_ABSOLUTE "${cartella}")
    set(${risultato} "${cartella}" PARENT_SCOPE)
  else()
    set(${risultato} "${CMAKE_INSTALL_PREFIX}/${cartella}" PARENT_SCOPE)
  endif()
endfunction()
sotto_prefisso("${STRIPOLO_DATADIR}" data_dir)
sotto_prefisso("${STRIPOLO_BINDIR}" bin_dir)
set(STRIPOLO_HELP_DIR "${data_dir}/stripolo")
set(STRIPOLO_PROGRAM "${bin_dir}/stripolo")

string(RANDOM LENGTH 12 tag)
string(MD5 tag "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}|${tag}")
set(staging "${STRIPOLO_STAGING}/${tag}")
configure_file("${STRIPOLO_DESKTOP_IN}" "${staging}/it.stripolo.Stripolo.desktop" @ONLY)
file(INSTALL DESTINATION "${data_dir}/applications" TYPE FILE
     FILES "${staging}/it.stripolo.Stripolo.desktop")
file(REMOVE_RECURSE "${staging}")
