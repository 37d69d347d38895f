# The Debian package of the program, made from the install rules by CPack, written into the
# build folder (with CPack's work folder) wherever cpack is run from:
#   cmake --build build && cpack --config build/CPackConfig.cmake
# It installs under /usr: the program, the help file in share/stripolo/ (where the desktop
# entry starts the program), the desktop entry, the AppStream metainfo, the icons, the man
# page, and the copyright and changelog that Debian asks every package for.

# The documents of a Debian package, compressed as Debian wants them (gzip -9, no name or
# time stamp in the header, so that every build gives the same bytes).
set(pacchetto ${PROJECT_SOURCE_DIR}/pacchetto)
foreach(documento changelog stripolo.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pacchetto/${documento}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/pacchetto
                     COMMAND gzip -9 -n -c ${pacchetto}/${documento} >
                             ${CMAKE_BINARY_DIR}/pacchetto/${documento}.gz
                     DEPENDS ${pacchetto}/${documento} VERBATIM)
endforeach()
add_custom_target(stripolo_documenti ALL DEPENDS ${CMAKE_BINARY_DIR}/pacchetto/changelog.gz
                                                 ${CMAKE_BINARY_DIR}/pacchetto/stripolo.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/pacchetto/stripolo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pacchetto}/copyright ${CMAKE_BINARY_DIR}/pacchetto/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stripolo)

set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stripolo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Gli autori di Stripolo")
set(CPACK_PACKAGE_CONTACT "Gli autori di Stripolo <stripolo@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching aid for the colour code of four-band resistors (Italian)")
# Lines of at most 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Stripolo shows how to read the four colour bands of a resistor, with the
colours of IEC 60062 and the values of the E12 series. Pick the colour of each
band and see the nominal value, its tolerance range and whether it is a
commercial value; type a resistance to get the bands of the nearest E12 value;
or take random tests that tell right answers from wrong ones. The interface
and the help file are in Italian.

Stripolo insegna a leggere le quattro bande colorate dei resistori, con i
colori della norma IEC 60062 e i valori della serie E12: si scelgono le bande
e si vedono il valore nominale, l'intervallo di tolleranza e se il valore
esiste in commercio, si cerca il valore E12 piu' vicino a una resistenza, o ci
si esercita con test a caso.")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "Guida" opens the help file through the desktop (xdg-open).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

# The package is made for the Debian release it is built on (cmake/Debian.cmake): the names
# of a few packages differ between Debian 12 and 13, and the libraries' sonames and versions
# are those found here.
# What the program needs that it does not link: its fonts, and Qt's own texts in Italian.
set(stripolo_depends "${STRIPOLO_CARATTERI_DEPENDS}, qt6-translations-l10n")
if(STRIPOLO_DEBIAN STREQUAL "12")
  set(stripolo_libraries "libqt6core6, libqt6gui6")
else()
  set(stripolo_libraries "libqt6core6t64, libqt6gui6")
endif()
# libjpeg is loaded as the about box's photograph is decoded, not linked: dpkg-shlibdeps
# cannot see it.
string(APPEND stripolo_depends ", libjpeg62-turbo")
# The libraries come from what the program links (dpkg-shlibdeps, in the Debian package
# dpkg-dev, which runs file), added to the list above; without those tools, the libraries
# of this release are written out.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE_COMMAND file)
if(DPKG_SHLIBDEPS AND FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${stripolo_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${stripolo_depends}, libc6, libstdc++6, ${stripolo_libraries}, \
libqt6widgets6, libchm1")
endif()

include(CPack)
