# Build helpers shared by every folder.

# The installation folder: the program, its libraries and the folders it ships with.
# It is the base folder the program runs from, so Projects, Ftp and DriversBackup
# are created inside it at run time and a rebuild leaves them alone.
set(TARVENHOLD_DIR ${CMAKE_BINARY_DIR}/Tarvenhold)
file(MAKE_DIRECTORY ${TARVENHOLD_DIR})

# Warnings as errors, for scripts/check.sh: cmake -B build -DTARVENHOLD_WERROR=ON. The build
# is kept free of warnings; this makes a new one stop it.
option(TARVENHOLD_WERROR "Treat compiler warnings as errors" OFF)
if(TARVENHOLD_WERROR)
    add_compile_options(-Werror)
endif()

# Writes the header of named ids of each texts file, at configure time, so that code says
# texts::ContinueEvenSo instead of a number: "main/texts.tsv" gives "main/TextIds.h",
# "drivecomm/texts/Status.tsv" gives "drivecomm/texts/StatusTextIds.h" under build/include.
# A line without a name, a name that is not an identifier and a name or id given twice in
# one file stop the configuration; textsgen checks a deliverable's tables together.
function(tarvenhold_text_ids)
    foreach(source ${ARGN})
        get_filename_component(source ${source} ABSOLUTE)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        get_filename_component(folder ${relative} DIRECTORY)
        get_filename_component(stem ${relative} NAME_WE)
        if(stem STREQUAL "texts")
            set(header ${PROJECT_BINARY_DIR}/include/${folder}/TextIds.h)
        else()
            set(header ${PROJECT_BINARY_DIR}/include/${folder}/${stem}TextIds.h)
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(READ ${source} content)
        # Only the two leading columns matter here; texts may hold any character. Each line is
        # found by the line end before it ("^" would also match where the last match ended).
        string(REGEX MATCHALL "\n[^#\n][^\t\n]*(\t[^\t\n]*)?" lines "\n${content}")
        set(body "")
        set(names "")
        set(ids "")
        foreach(line ${lines})
            string(STRIP "${line}" line)
            if(line STREQUAL "")
                continue()
            endif()
            if(NOT line MATCHES "^([0-9]+)\t([A-Za-z_][A-Za-z0-9_]*)$")
                message(FATAL_ERROR "${relative}: expected an id and a name, not \"${line}\"")
            endif()
            set(id ${CMAKE_MATCH_1})
            set(name ${CMAKE_MATCH_2})
            if(name IN_LIST names OR id IN_LIST ids)
                message(FATAL_ERROR "${relative}: ${name} = ${id} given twice")
            endif()
            list(APPEND names ${name})
            list(APPEND ids ${id})
            string(APPEND body "inline constexpr int ${name} = ${id};\n")
        endforeach()
        string(CONCAT text "// Generated from ${relative}: edit that file instead.\n"
                           "#pragma once\n\nnamespace texts {\n${body}} // namespace texts\n")
        if(EXISTS ${header})
            file(READ ${header} old)
        else()
            set(old "")
        endif()
        if(NOT old STREQUAL text)
            file(WRITE ${header} "${text}")
        endif()
    endforeach()
endfunction()

# Compiles a deliverable's string table (id, name, Portuguese, English, Spanish) into it.
# Several files make one table: tarvenhold_texts(target own.tsv ${COMMON_TEXTS}).
function(tarvenhold_texts target)
    set(sources)
    foreach(source ${ARGN})
        get_filename_component(source ${source} ABSOLUTE)
        list(APPEND sources ${source})
    endforeach()
    tarvenhold_text_ids(${sources})
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_texts.cpp)
    add_custom_command(OUTPUT ${generated}
                       COMMAND textsgen ${generated} ${sources}
                       DEPENDS textsgen ${sources}
                       COMMENT "Compiling the texts of ${target}")
    target_sources(${target} PRIVATE ${generated})
endfunction()

function(_tarvenhold_place target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${TARVENHOLD_DIR}
        RUNTIME_OUTPUT_DIRECTORY ${TARVENHOLD_DIR}
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN")
endfunction()

# A component library: a shared library in the installation folder that exports one class.
#   tarvenhold_component(Pellor SOURCES ... LIBS ... TEXTS texts.tsv [more.tsv ...])
function(tarvenhold_component target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;TEXTS" ${ARGN})
    add_library(${target} SHARED ${ARG_SOURCES})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    if(ARG_TEXTS)
        tarvenhold_texts(${target} ${ARG_TEXTS})
    endif()
    _tarvenhold_place(${target})
    # Installed with the program (cmake/Install.cmake).
    set_property(GLOBAL APPEND PROPERTY TARVENHOLD_COMPONENTS ${target})
endfunction()

# A small program that draws shipped pictures into a folder of install/, run on demand (no
# display needed):
#   tarvenhold_picture_drawer(toolspicturesgen SOURCE pictures/DrawPictures.cpp
#       INTO Graphics/Icon/General TARGET regenerate_tools_pictures COMMENT "..." [LIBS ...])
# and then   cmake --build build --target regenerate_tools_pictures
function(tarvenhold_picture_drawer program)
    cmake_parse_arguments(ARG "" "SOURCE;INTO;TARGET;COMMENT" "LIBS" ${ARGN})
    add_executable(${program} ${ARG_SOURCE})
    target_link_libraries(${program} PRIVATE ${ARG_LIBS} Qt6::Gui)
    add_custom_target(${ARG_TARGET}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:${program}> ${PROJECT_SOURCE_DIR}/install/${ARG_INTO}
        DEPENDS ${program}
        COMMENT "${ARG_COMMENT}"
        VERBATIM)
endfunction()

# A program of the installation folder.
function(tarvenhold_program target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;TEXTS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    if(ARG_TEXTS)
        tarvenhold_texts(${target} ${ARG_TEXTS})
    endif()
    _tarvenhold_place(${target})
endfunction()

# A GoogleTest executable whose cases carry the label of the folder they test.
#   tarvenhold_test(common_settings_test LABEL common SOURCES ... LIBS ... [TEXTS file])
# SCREEN names the screens the headless platform shows instead of its default, a file of
# tests/support/data (their sizes, frames around windows).
function(tarvenhold_test target)
    cmake_parse_arguments(ARG "" "LABEL;SCREEN" "SOURCES;LIBS;TEXTS" ${ARGN})
    set(platform offscreen)
    if(ARG_SCREEN)
        set(platform "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/data/${ARG_SCREEN}")
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} testsupport GTest::gtest)
    if(ARG_TEXTS)
        tarvenhold_texts(${target} ${ARG_TEXTS})
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${ARG_LABEL}
                   ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
                   TIMEOUT 300)
endfunction()

# Copies the shipped folders (Drivers, Graphics, Help, Media, document texts)
# next to the program on every build.
function(tarvenhold_copy_install_folders)
    add_custom_target(install_folders ALL
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/install -DTARGET=${TARVENHOLD_DIR}
                -P ${CMAKE_SOURCE_DIR}/cmake/LayOutInstallFolder.cmake
        COMMENT "Laying out the installation folder")
endfunction()

include(GoogleTest)
