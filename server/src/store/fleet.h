#pragma once
// The database with the stores built on it; one owner (the server loop or a
// test) keeps it for the life of the server.
#include <string>

#include "store/account_store.h"
#include "store/database.h"
#include "store/device_store.h"
#include "store/history_store.h"
#include "store/record_store.h"

namespace sandrel {

struct Fleet {
  explicit Fleet(const std::string& path) : db(path), accounts(db), devices(db), records(db), history(db) {}
  Database db;
  AccountStore accounts;
  DeviceStore devices;
  RecordStore records;
  HistoryStore history;
};

}  // namespace sandrel
