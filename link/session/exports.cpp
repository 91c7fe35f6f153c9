// The twenty exports of libpelmark.so. Each forwards to the library's one
// session object, which lives from load to unload; without it every export
// returns 0.
#include "pelmark.h"

#include "directory/directory_lookup.h"
#include "session/server_session.h"


namespace {

pelmark::CServerSession* g_session = nullptr;

__attribute__((constructor)) void CreateSession() { g_session = new pelmark::CServerSession(); }

__attribute__((destructor)) void DestroySession() {
  pelmark::CServerSession* session = g_session;
  g_session = nullptr;
  if (session) {
    session->Terminate();
    delete session;
  }
}

int Flag(bool value) { return value ? 1 : 0; }

}  // namespace

extern "C" {

int Start(const char* userName, const char* password, const char* clientId, const unsigned char* serverAddress,
          int serverPort) {
  return g_session ? Flag(g_session->Start(userName, password, clientId, serverAddress, serverPort)) : 0;
}

void Terminate(void) {
  if (g_session) g_session->Terminate();
}

int IsLogin(void) { return g_session ? Flag(g_session->IsLoggedIn()) : 0; }
int LoginResult(void) { return g_session ? g_session->LoginResult() : 0; }
int IsBigUser(void) { return g_session ? Flag(g_session->IsBigUser()) : 0; }
int GprsBaseInfoOk(void) { return g_session ? Flag(g_session->DeviceTableLoaded()) : 0; }
int UserBaseInfoOk(void) { return g_session ? Flag(g_session->UserTableLoaded()) : 0; }
int Logout(void) { return g_session ? Flag(g_session->Logout()) : 0; }

int GetLoginedUserLimit(int32_t* twoValues) { return g_session ? Flag(g_session->GetUserLimit(twoValues)) : 0; }
int GetLastLoginTime(int32_t* twoValues) { return g_session ? Flag(g_session->GetLastLoginTime(twoValues)) : 0; }

int GetServerIp(const char* userName, uint32_t* address) {
  return g_session ? pelmark::GetServerIp(userName, address) : 0;
}

int GprsBaseInfoNum(void) { return g_session ? g_session->CountDevices() : 0; }
int GprsBaseInfoByIndex(int slot, unsigned char* record208) {
  return g_session ? Flag(g_session->DeviceByIndex(slot, record208)) : 0;
}
int GprsBaseInfoByGprs(const unsigned char* instrumentId8, unsigned char* record208) {
  return g_session ? Flag(g_session->DeviceById(instrumentId8, record208)) : 0;
}
int UserBaseInfoNum(void) { return g_session ? g_session->CountUsers() : 0; }
int UserBaseInfoByIndex(int slot, unsigned char* record72) {
  return g_session ? Flag(g_session->UserByIndex(slot, record72)) : 0;
}
int UserBaseInfoByName(const char* userName, unsigned char* record72) {
  return g_session ? Flag(g_session->UserByName(userName, record72)) : 0;
}

int SetChanelCmd(int code, const unsigned char* data, int length) {
  return g_session ? Flag(g_session->SetChanelCmd(code, data, length)) : 0;
}
int GetChanelCmd(int code, unsigned char* buffer) { return g_session ? g_session->GetChanelCmd(code, buffer) : 0; }
int ChanelCmdStat(int32_t* code, int32_t* sent, int32_t* answered) {
  return g_session ? Flag(g_session->ChanelCmdStat(code, sent, answered)) : 0;
}

}  // extern "C"
