# The Debian package of the program, made from the install rules by CPack:
#   cmake --build build && cd build && cpack -G DEB
# It installs under /usr: the program, the help file in share/stripolo/ (where the desktop
# entry starts the program), the desktop entry, the AppStream metainfo and the icons.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stripolo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Gli autori di Stripolo")
set(CPACK_PACKAGE_CONTACT "Gli autori di Stripolo <stripolo@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching aid for the colour code of four-band resistors (Italian)")
set(CPACK_PACKAGE_DESCRIPTION
    "Stripolo shows how to read the four colour bands of a resistor, with the colours of
IEC 60062 and the values of the E12 series. Pick the colour of each band and see the
nominal value, its tolerance range and whether it is a commercial value; type a
resistance to get the bands of the nearest E12 value; or take random tests that tell
right answers from wrong ones. The interface and the help file are in Italian.

Stripolo insegna a leggere le quattro bande colorate dei resistori, con i colori della
norma IEC 60062 e i valori della serie E12: si scelgono le bande e si vedono il valore
nominale, l'intervallo di tolleranza e se il valore esiste in commercio, si cerca il
valore E12 piu' vicino a una resistenza, o ci si esercita con test a caso.")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "Guida" opens the help file through the desktop (xdg-open).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

# The run-time dependencies come from the libraries the program links (dpkg-shlibdeps, in
# the Debian package dpkg-dev); without that tool, the list of Debian 12 is written out.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6svg6, libjpeg62-turbo, libchm1")
endif()

include(CPack)
