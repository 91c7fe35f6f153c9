# Run as: cmake -DLIBRARY=<path of libpelmark.so> -P exports_symbols_test.cmake
# Fails unless the library's dynamic symbol table defines exactly the twenty
# exports.
set(expected
  ChanelCmdStat GetChanelCmd GetLastLoginTime GetLoginedUserLimit GetServerIp
  GprsBaseInfoByGprs GprsBaseInfoByIndex GprsBaseInfoNum GprsBaseInfoOk IsBigUser
  IsLogin LoginResult Logout SetChanelCmd Start Terminate UserBaseInfoByIndex
  UserBaseInfoByName UserBaseInfoNum UserBaseInfoOk)
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] +([^ ]+)$")
    list(APPEND found "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exported symbols differ\n expected: ${expected}\n found:    ${found}")
endif()
