# Install-time part of res/CMakeLists.txt: writes the desktop entry with the Path key set to
# the data folder under the prefix in use now, and installs it (file(INSTALL) honours DESTDIR
# and records the file in the install manifest). Each install writes into a folder of its
# own, so that two installs running at once (cmake --install, cpack) do not collide.
# Needs STRIPOLO_DESKTOP_IN, STRIPOLO_STAGING, STRIPOLO_DATADIR and CMAKE_INSTALL_PREFIX.
if(IS_ABSOLUTE "${STRIPOLO_DATADIR}")
  set(data_dir "${STRIPOLO_DATADIR}")
else()
  set(data_dir "${CMAKE_INSTALL_PREFIX}/${STRIPOLO_DATADIR}")
endif()
set(STRIPOLO_HELP_DIR "${data_dir}/stripolo")

string(RANDOM LENGTH 12 tag)
string(MD5 tag "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}|${tag}")
set(staging "${STRIPOLO_STAGING}/${tag}")
configure_file("${STRIPOLO_DESKTOP_IN}" "${staging}/it.stripolo.Stripolo.desktop" @ONLY)
file(INSTALL DESTINATION "${data_dir}/applications" TYPE FILE
     FILES "${staging}/it.stripolo.Stripolo.desktop")
file(REMOVE_RECURSE "${staging}")
