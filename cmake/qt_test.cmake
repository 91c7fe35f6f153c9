# quarnel_add_qt_test(<target>
#     GROUP <group>                 ctest name <group>.<target>
#     LIBRARIES <library>...        besides Qt6::Test
#     [SOURCES <file>...]           default <target>.cpp
#     [ENVIRONMENT <VAR=value>...]  besides the platform setting
#     [TIMEOUT <seconds>]
#     [AGAINST_SERVER]              against the real link library and data server
#     [WEB_ENGINE])                 a Qt WebEngine page, under Xvfb
#
# A Qt Test program and its test. Widget tests run on the offscreen platform.
# AGAINST_SERVER tells the program where libpelmark.so and sandrel-dataserver
# are built, builds them first and allows 120 s unless TIMEOUT says otherwise;
# without those targets (or the server's test support) there is no such test.
# WEB_ENGINE runs the program under Xvfb instead, one X server at a time.

# What a Qt WebEngine page needs in the tests: software rendering and no
# browser sandbox (the tests may run as root).
set(QUARNEL_WEB_ENGINE_TEST_ENVIRONMENT
    "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu" "QTWEBENGINE_DISABLE_SANDBOX=1")

function(quarnel_add_qt_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "AGAINST_SERVER;WEB_ENGINE" "GROUP;TIMEOUT" "LIBRARIES;SOURCES;ENVIRONMENT")
  if(NOT arg_GROUP)
    message(FATAL_ERROR "quarnel_add_qt_test(${target}): GROUP is missing")
  endif()
  if(arg_AGAINST_SERVER AND NOT (TARGET sandrel_testing AND TARGET pelmark AND TARGET sandrel-dataserver))
    return()
  endif()
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${target}.cpp)
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Test)

  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} Qt6::Test)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  set(name ${arg_GROUP}.${target})
  set(environment ${arg_ENVIRONMENT})
  set(timeout ${arg_TIMEOUT})

  if(arg_AGAINST_SERVER)
    target_link_libraries(${target} PRIVATE sandrel_testing)
    target_compile_definitions(${target} PRIVATE
      PELMARK_LIBRARY_PATH="$<TARGET_FILE:pelmark>"
      SERVER_BINARY="$<TARGET_FILE:sandrel-dataserver>")
    add_dependencies(${target} pelmark sandrel-dataserver)
    if(NOT timeout)
      set(timeout 120)
    endif()
  endif()

  if(arg_WEB_ENGINE)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1440x900x24" $<TARGET_FILE:${target}>)
    list(PREPEND environment ${QUARNEL_WEB_ENGINE_TEST_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
    if(NOT timeout)
      set(timeout 300)
    endif()
  else()
    add_test(NAME ${name} COMMAND ${target})
    list(PREPEND environment QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  if(timeout)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  endif()
endfunction()
