# cmake -DSOURCE=<install> -DTARGET=<build/Tarvenhold> -P LayOutInstallFolder.cmake
# Copies the shipped folders next to the program. Folders the program creates itself
# (Projects, Ftp, DriversBackup) are never touched.
foreach(folder Drivers Graphics Help Media)
    file(MAKE_DIRECTORY ${TARGET}/${folder})
endforeach()
if(EXISTS ${SOURCE})
    file(COPY ${SOURCE}/ DESTINATION ${TARGET})
endif()
