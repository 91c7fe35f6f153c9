// A stand-in shared library for the binding's tests: the exports of the link
// library as empty functions, built once complete and once without one name.
#include "pelmark.h"

extern "C" {
__attribute__((visibility("default"))) int Start(const char*, const char*, const char*, const unsigned char*, int) { return 0; }
__attribute__((visibility("default"))) void Terminate(void) {}
__attribute__((visibility("default"))) int IsLogin(void) { return 0; }
__attribute__((visibility("default"))) int LoginResult(void) { return 0; }
__attribute__((visibility("default"))) int IsBigUser(void) { return 0; }
__attribute__((visibility("default"))) int GprsBaseInfoOk(void) { return 0; }
__attribute__((visibility("default"))) int UserBaseInfoOk(void) { return 0; }
__attribute__((visibility("default"))) int Logout(void) { return 0; }
__attribute__((visibility("default"))) int GetLoginedUserLimit(int32_t*) { return 0; }
__attribute__((visibility("default"))) int GetLastLoginTime(int32_t*) { return 0; }
#ifndef WITHOUT_GET_SERVER_IP
__attribute__((visibility("default"))) int GetServerIp(const char*, uint32_t*) { return 0; }
#endif
__attribute__((visibility("default"))) int GprsBaseInfoNum(void) { return 0; }
__attribute__((visibility("default"))) int GprsBaseInfoByIndex(int, unsigned char*) { return 0; }
__attribute__((visibility("default"))) int GprsBaseInfoByGprs(const unsigned char*, unsigned char*) { return 0; }
__attribute__((visibility("default"))) int UserBaseInfoNum(void) { return 0; }
__attribute__((visibility("default"))) int UserBaseInfoByIndex(int, unsigned char*) { return 0; }
__attribute__((visibility("default"))) int UserBaseInfoByName(const char*, unsigned char*) { return 0; }
__attribute__((visibility("default"))) int SetChanelCmd(int, const unsigned char*, int) { return 0; }
__attribute__((visibility("default"))) int GetChanelCmd(int, unsigned char*) { return 0; }
// ChanelCmdStat is left out on purpose: the program does not need it.
}
