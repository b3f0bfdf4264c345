# The Debian package, made by CPack's DEB generator from the install rules:
# `cpack -G DEB` in the build folder, or `make package`. It installs below
# /usr whatever prefix the build was configured with.
set(CPACK_PACKAGE_NAME "quotary")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Dromvale")
set(CPACK_PACKAGE_CONTACT "Dromvale <quotary@dromvale.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn text into Object Pascal string declarations")
set(CPACK_PACKAGE_DESCRIPTION
    "Quotary turns any text - a file, typed, or pasted - into an Object Pascal
string declaration, ready to paste into code. The package holds the window,
quotary, and the command-line filter, quotary-cli.")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.dromvale.example.org")
# The libraries the programs link come from dpkg-shlibdeps; Qt's plugins are
# loaded at run time, which it cannot see: the SVG icon engine draws the
# window's icon, and the platform plugins show the window at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QUOTARY_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins")
endif()
# quotary-cli's completions for bash are read by bash-completion.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, wl-clipboard")

include(CPack)
