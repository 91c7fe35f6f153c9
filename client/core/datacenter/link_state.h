#pragma once
// How current the data the views show is: the state of the link to the data
// server as the core last saw it. Published beside the device snapshot.
#include <cstdint>
#include <string>

namespace quarnel {

struct LinkState {
  std::string server;        // "a.b.c.d:port"
  bool loggedIn = false;     // the link reports a login
  bool connected = false;    // logged in and the device table current
  // When the device table was last read current (seconds since 1970 UTC);
  // 0 while none has arrived in this run.
  int64_t tableTime = 0;
  // Checks that found the link logged in without a device table, since the
  // login (the link asks the server again by itself meanwhile).
  int tableTries = 0;
  // The wait for the device table after a login has gone on too long.
  bool tableOverdue = false;

  // What is shown is older than the link: a table came once and is no
  // longer current.
  bool Stale() const { return !connected && tableTime != 0; }

  friend bool operator==(const LinkState&, const LinkState&) = default;
};

// What the views show of the link differs: connected or not, and the time
// of the data while it is stale. The table's time while connected moves
// every check and is the status bar's business only.
inline bool SameForViews(const LinkState& a, const LinkState& b) {
  return a.connected == b.connected && a.Stale() == b.Stale() && (a.connected || a.tableTime == b.tableTime);
}

}  // namespace quarnel
