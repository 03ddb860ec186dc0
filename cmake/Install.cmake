# cmake --install build --prefix DIR installs Tarvenhold as a desktop program:
#   DIR/lib/tarvenhold/  the program folder: the program, its component libraries (found
#                        next to it), Drivers, Graphics, Help, Media and the document texts
#   DIR/bin/tarvenhold   a link to the program
#   DIR/share/applications/tarvenhold.desktop and the icon under DIR/share/icons, so the
#                        desktop's menu shows the program
# A program folder the user cannot write (an install owned by root) makes the program keep
# Projects, Ftp, DriversBackup and its driver updates in $XDG_DATA_HOME/Tarvenhold.
set(TARVENHOLD_INSTALL_FOLDER lib/tarvenhold)
get_property(components GLOBAL PROPERTY TARVENHOLD_COMPONENTS)
install(TARGETS tarvenhold ${components}
        RUNTIME DESTINATION ${TARVENHOLD_INSTALL_FOLDER}
        LIBRARY DESTINATION ${TARVENHOLD_INSTALL_FOLDER})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/install/ DESTINATION ${TARVENHOLD_INSTALL_FOLDER})
# The shipped folders exist even when the source holds nothing for them yet.
foreach(folder Drivers Graphics Help Media)
    install(DIRECTORY DESTINATION ${TARVENHOLD_INSTALL_FOLDER}/${folder})
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/tarvenhold.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/desktop/InstallDesktopEntry.cmake)
