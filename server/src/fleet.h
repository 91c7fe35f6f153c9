#pragma once
// The database with the stores built on it; one owner (the server loop or a
// test) keeps it for the life of the server.
#include <string>

#include "account_store.h"
#include "database.h"
#include "device_store.h"
#include "history_store.h"
#include "record_store.h"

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
