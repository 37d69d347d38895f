# The Debian release this is built on, and the names that differ between its releases: the
# package is made for that release, and the tests look for what the package brings there.
file(STRINGS /etc/os-release stripolo_release REGEX "^VERSION_ID=" LIMIT_COUNT 1)
string(REGEX REPLACE "^VERSION_ID=\"?([^\"]*)\"?$" "\\1" STRIPOLO_DEBIAN "${stripolo_release}")

# The fonts the package depends on, as Debian packages: Liberation 2, the face the windows
# are laid out for (without it the captions are cut), is fonts-liberation2 on Debian 12 and
# fonts-liberation (from 1:2.1) on 13; DejaVu is Debian's default sans serif, fontconfig's
# answer for "sans-serif", "Sans Serif" and Verdana, the help window's font and its pages'
# (without it a bare system answers Liberation Mono).
if(STRIPOLO_DEBIAN STREQUAL "12")
  set(STRIPOLO_CARATTERI_DEB fonts-liberation2 fonts-dejavu-core)
  set(STRIPOLO_CARATTERI_DEPENDS "fonts-liberation2, fonts-dejavu-core")
else()
  set(STRIPOLO_CARATTERI_DEB fonts-liberation fonts-dejavu-core)
  set(STRIPOLO_CARATTERI_DEPENDS "fonts-liberation (>= 1:2.1), fonts-dejavu-core")
endif()
