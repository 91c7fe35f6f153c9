# Tests of the link's transport, session engine and exports.

# The fake data server, shared by the session and export tests.
add_library(pelmark_test_peer STATIC test_peer.cpp)
target_include_directories(pelmark_test_peer PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pelmark_test_peer PUBLIC pelmark_codec Threads::Threads)

# The same peer as a program, for the measuring scripts.
add_executable(pelmark_test_peer_main test_peer.cpp)
target_compile_definitions(pelmark_test_peer_main PRIVATE PELMARK_TEST_PEER_MAIN)
target_include_directories(pelmark_test_peer_main PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pelmark_test_peer_main PRIVATE pelmark_codec Threads::Threads)
set_target_properties(pelmark_test_peer_main PROPERTIES OUTPUT_NAME pelmark-test-peer)

add_executable(endpoint_tests endpoint_transport_test.cpp endpoint_trace_test.cpp)
target_link_libraries(endpoint_tests PRIVATE pelmark_session GTest::gtest_main)
gtest_discover_tests(endpoint_tests DISCOVERY_TIMEOUT 60)

add_executable(session_tests session_engine_test.cpp)
target_link_libraries(session_tests PRIVATE pelmark_session pelmark_test_peer GTest::gtest_main)
gtest_discover_tests(session_tests DISCOVERY_TIMEOUT 60)

# End-to-end through the shared library's exports.
add_executable(exports_tests exports_end_to_end_test.cpp exports_conventions_test.cpp)
target_include_directories(exports_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../include)
target_link_libraries(exports_tests PRIVATE pelmark pelmark_test_peer GTest::gtest_main)
gtest_discover_tests(exports_tests DISCOVERY_TIMEOUT 60)

# libpelmark.so exports exactly the twenty functions.
add_test(NAME exports_symbol_list
  COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:pelmark> -P ${CMAKE_CURRENT_SOURCE_DIR}/exports_symbols_test.cmake)
