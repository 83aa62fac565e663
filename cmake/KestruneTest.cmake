# kestrune_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# Builds a Qt Test executable and registers it with CTest. Every test runs on
# the offscreen platform with a private HOME and XDG folders under the build
# tree, so no test reads or writes the developer's own settings.
function(kestrune_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 120
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_RUNTIME_DIR=${home}/run;QT_ACCESSIBILITY=0")
    file(MAKE_DIRECTORY "${home}/config" "${home}/run")
    file(CHMOD "${home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
