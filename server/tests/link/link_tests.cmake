# The real link library (loaded at run time by its file name, as the program
# does) against the real server binary on loopback.
add_executable(server_link_tests link/link_api.cpp link/link_session_test.cpp link/link_commands_test.cpp
  link/link_recovery_test.cpp)
target_include_directories(server_link_tests PRIVATE ${CMAKE_SOURCE_DIR}/link/include ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(server_link_tests PRIVATE sandrel_core sandrel_testing GTest::gtest_main ${CMAKE_DL_LIBS})
target_compile_definitions(server_link_tests PRIVATE
  SANDREL_SERVER_BINARY="$<TARGET_FILE:sandrel-dataserver>"
  PELMARK_LIBRARY_PATH="$<TARGET_FILE:pelmark>")
add_dependencies(server_link_tests sandrel-dataserver pelmark)
gtest_discover_tests(server_link_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
