# cmake -DBUILD=<build> -DPREFIX=<folder> -P InstallLayoutTest.cmake
# Installs the build into a fresh prefix (with a blank in its name, as a user's folder may
# have) and checks what the desktop needs: the program folder, the link, the desktop entry
# naming the installed program, the icon, and libraries that resolve from the folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(folder "${PREFIX}/lib/tarvenhold")
foreach(path tarvenhold libPellor.so libDocument.so Drivers/Padrao.def Help/Qundrae.html
             Graphics/Icon/General/Tarvenhold.ico AboutE.txt)
    if(NOT EXISTS "${folder}/${path}")
        message(FATAL_ERROR "not installed: ${folder}/${path}")
    endif()
endforeach()
foreach(path Media Drivers)
    if(NOT IS_DIRECTORY "${folder}/${path}")
        message(FATAL_ERROR "no folder ${folder}/${path}")
    endif()
endforeach()
foreach(path Projects Ftp DriversBackup tarvenhold-sim Tarvenhold.log)
    if(EXISTS "${folder}/${path}")
        message(FATAL_ERROR "installed what the program makes or the tests use: ${path}")
    endif()
endforeach()

file(READ_SYMLINK "${PREFIX}/bin/tarvenhold" link)
if(NOT link STREQUAL "../lib/tarvenhold/tarvenhold")
    message(FATAL_ERROR "bin/tarvenhold points to ${link}")
endif()

set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/tarvenhold.svg")
if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no icon ${icon}")
endif()
file(STRINGS "${PREFIX}/share/applications/tarvenhold.desktop" entry)
foreach(expected "[Desktop Entry]" "Type=Application" "Name=Tarvenhold"
                 "Exec=\"${folder}/tarvenhold\"" "Icon=${icon}")
    if(NOT expected IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks ${expected}:\n${entry}")
    endif()
endforeach()

execute_process(COMMAND ldd "${folder}/tarvenhold" OUTPUT_VARIABLE libraries)
if(libraries MATCHES "not found")
    message(FATAL_ERROR "libraries the installed program cannot find:\n${libraries}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
