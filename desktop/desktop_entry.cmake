# Runs at install time: writes the desktop entry with the installed program's
# full path, so the entry works whether or not <prefix>/bin is on the PATH.
# Set beforehand by the install rules: QUOTARY_DESKTOP_IN, QUOTARY_DESKTOP_OUT
# and QUOTARY_BINDIR.

set(program "${CMAKE_INSTALL_PREFIX}/${QUOTARY_BINDIR}/quotary")
# The Exec key takes the path in double quotes, with \, ", ` and $ escaped by
# a backslash; the file's own escaping then doubles every backslash.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
set(QUOTARY_EXEC "\"${quoted}\"")
configure_file("${QUOTARY_DESKTOP_IN}" "${QUOTARY_DESKTOP_OUT}" @ONLY)
