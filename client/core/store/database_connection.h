#pragma once
// The encrypted database file and its one connection.
#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3;

namespace quarnel {

class DatabaseConnection {
 public:
  // Opens the file, creating it when missing, keys it with the password and
  // proves the key by reading the schema. nullptr on any failure (wrong
  // password, not a database, unreadable path); nothing stays open then.
  static std::unique_ptr<DatabaseConnection> OpenConnection(const std::filesystem::path& path,
                                                             std::string_view password);
  ~DatabaseConnection();
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

  sqlite3* handle() const { return db_; }

 private:
  explicit DatabaseConnection(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace quarnel
