#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every
// value reaches SQL through a bound parameter.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace sandrel {

class Database;

// A prepared statement borrowed from its database, which keeps it prepared for
// the next use of the same SQL text.
class Statement {
 public:
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  Statement& Bind(int index, double value);
  Statement& Bind(int index, const std::string& text);
  Statement& BindBlob(int index, const uint8_t* bytes, size_t count);

  // True while a row is available; throws DatabaseError on failure.
  bool Step();
  // Runs to completion (for statements without rows) and resets, so the
  // statement can be bound and run again.
  void Run();
  void Reset();

  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::vector<uint8_t> Blob(int column) const;
  // The bytes in place: valid until the statement steps, resets or ends.
  std::span<const uint8_t> BlobView(int column) const;

 private:
  friend class Database;
  Statement(Database& owner, sqlite3_stmt* stmt) : owner_(owner), stmt_(stmt) {}

  Database& owner_;
  sqlite3_stmt* stmt_;
};

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  // Opens or creates the file (":memory:" for a private in-memory database)
  // and creates the schema. Throws DatabaseError.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(const char* sql);
  // Throws DatabaseError when the SQL does not compile. A request prepares
  // the same few statements again and again: each is compiled once and kept
  // (at most one idle copy per SQL text; the server runs on one thread).
  Statement Prepare(const char* sql);
  int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  int Changes() const { return sqlite3_changes(db_); }

  // The next value of the global change counter (persistent).
  int64_t NextRevision();

 private:
  friend class Statement;
  void Release(sqlite3_stmt* stmt);

  void CreateSchema();
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> idle_;
};

// Commits when Commit() was called, rolls back otherwise.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace sandrel
