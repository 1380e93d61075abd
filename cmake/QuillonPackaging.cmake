# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` installs.
# dpkg-shlibdeps finds the libraries the programs link; the rest are parts loaded or started at
# run time, which no link line shows.
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "The Quillon developers")
set(CPACK_PACKAGE_CONTACT "The Quillon developers <quillon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small desktop IDE for Java (Maven) and Tiger projects")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillon opens a project folder, shows its files in a tree that follows the disk, edits them in a\n\
tabbed, highlighted editor and runs Maven builds or Tiger programs, showing their output as it comes.\n\
It bundles a Tiger compiler (quillon-tigerc) and a command-line tool (quillon-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs Qt's platform plugins; sounds play through GStreamer.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Tiger programs are linked by clang as 32-bit x86; Java projects are built by Maven with a JDK.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "clang, libc6-dev-i386, lib32gcc-12-dev, maven, default-jdk, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# The compile service isolates the programs it builds with bubblewrap.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bubblewrap")
include(CPack)
