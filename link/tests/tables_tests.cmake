# Tests of the tables and cache file, the channel mailbox and the directory
# lookup. Included by link/tests/CMakeLists.txt.
add_executable(tables_tests
  ${CMAKE_CURRENT_LIST_DIR}/tables_archive_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables_cache_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables_detail_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables_device_user_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel_mailbox_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_error_log_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_lookup_test.cpp
)
target_link_libraries(tables_tests PRIVATE pelmark_tables pelmark_mailbox pelmark_directory GTest::gtest_main
  Threads::Threads)
gtest_discover_tests(tables_tests DISCOVERY_TIMEOUT 60)
