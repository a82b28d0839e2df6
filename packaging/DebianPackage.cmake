# The Debian package: `cpack -G DEB` in the build directory writes
# quellmark_<version>_<arch>.deb. Its library dependencies are read from the
# programs by dpkg-shlibdeps; what the programs load without linking it is
# named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quellmark contributors")
set(CPACK_PACKAGE_CONTACT "Quellmark maintainers <maintainers@quellmark.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sound-card modem for meteor-scatter amateur radio")
set(CPACK_PACKAGE_DESCRIPTION
    "Quellmark sends short text messages as a fast, continuously repeated stream of\n\
three-tone MFSK symbols, cut into ten-character frames so that the brief\n\
reflections of meteor trails can be validated one frame at a time and\n\
reassembled in any order. It runs on an ordinary sound card and keys the\n\
transmitter through the DTR and RTS lines of a serial port.\n\
.\n\
The package holds the station's operator window (quellmark) and a\n\
command-line modem (quellmark-modem) that encodes text to WAV files, decodes\n\
recordings and simulates a meteor-scatter channel.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its display plugins at run time; "Help" opens the page through
# xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
