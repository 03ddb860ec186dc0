# Run by cmake --install: writes the desktop entry of the installed program and the link
# bin/tarvenhold, both naming the program folder under the install prefix.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(program "${CMAKE_INSTALL_PREFIX}/lib/tarvenhold/tarvenhold")
set(icon "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/scalable/apps/tarvenhold.svg")

# Exec takes one quoted argument: inside the quotes ", `, $ and \ are escaped with a
# backslash, and the key's value escapes each backslash once more; % stands doubled.
set(exec "${program}")
string(REPLACE "\\" "\\\\" exec "${exec}")
foreach(character "\"" "`" "$")
    string(REPLACE "${character}" "\\${character}" exec "${exec}")
endforeach()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(TARVENHOLD_EXEC "\"${exec}\"")
# Icon is a plain value: only a backslash needs escaping.
string(REPLACE "\\" "\\\\" TARVENHOLD_ICON "${icon}")

set(entry "${root}/share/applications/tarvenhold.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/tarvenhold.desktop.in" "${entry}" @ONLY)

set(link "${root}/bin/tarvenhold")
message(STATUS "Installing: ${link}")
file(MAKE_DIRECTORY "${root}/bin")
file(REMOVE "${link}")
file(CREATE_LINK "../lib/tarvenhold/tarvenhold" "${link}" SYMBOLIC)
