# kestrune_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# Builds a Qt Test executable and registers it with CTest. Every test gives
# itself, however it is started, a private HOME, XDG folders and runtime folder
# in a new temporary folder and runs on the offscreen platform
# (tests/support/PrivateHome.cpp), so no test reads or writes the user's own
# settings. Tests know
# the version and the sites the program was built with (tests/support/Built.h).
# KESTRUNE_TEST_ENVIRONMENT adds to every test's environment (the Windows
# build's tests run under Wine, with its prefix and the DLLs' folders).
function(kestrune_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:kestrune_private_home>)
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    kestrune_target_options(${name})
    target_compile_definitions(${name} PRIVATE
        KESTRUNE_BUILT_VERSION="${PROJECT_VERSION}"
        KESTRUNE_BUILT_FORUM_SITE="${KESTRUNE_FORUM_SITE}"
        KESTRUNE_BUILT_HELP_SITE="${KESTRUNE_HELP_SITE}")
    add_test(NAME ${name} COMMAND ${name})
    set(test_environment ${KESTRUNE_SANITIZER_ENV} ${KESTRUNE_TEST_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 120
        ENVIRONMENT "${test_environment}")
endfunction()
