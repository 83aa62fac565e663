# kestrune_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# Builds a Qt Test executable and registers it with CTest. Every test runs on
# the offscreen platform with a private HOME and XDG folders under the build
# tree, so no test reads or writes the developer's own settings. Tests know
# the version and the sites the program was built with (tests/support/Built.h).
function(kestrune_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    kestrune_target_options(${name})
    target_compile_definitions(${name} PRIVATE
        KESTRUNE_BUILT_VERSION="${PROJECT_VERSION}"
        KESTRUNE_BUILT_FORUM_SITE="${KESTRUNE_FORUM_SITE}"
        KESTRUNE_BUILT_HELP_SITE="${KESTRUNE_HELP_SITE}")
    set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
    add_test(NAME ${name} COMMAND ${name})
    set(env "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_RUNTIME_DIR=${home}/run;QT_ACCESSIBILITY=0")
    list(APPEND env ${KESTRUNE_SANITIZER_ENV})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 120
        ENVIRONMENT "${env}")
    file(MAKE_DIRECTORY "${home}/config" "${home}/run")
    file(CHMOD "${home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
