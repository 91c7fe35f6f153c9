#pragma once
// One question to the directory server: which data server serves this user.
#include <cstdint>
#include <string>
#include <string_view>

#include <netinet/in.h>

namespace pelmark {

enum class DirectoryReply {
  kAnswered,  // address holds the data server's IPv4 address
  kNoAnswer,  // not sent, or no valid answer in time
  kNoSocket,  // the temporary socket could not be opened
};

// A dotted IPv4 text is used as it is; a name is resolved to its first IPv4
// address. Fails, as does an address whose first octet is 0.
bool ResolveDirectoryHost(const std::string& host, in_addr* out);

// The query frame: cmd 0xFFFF, seq 0xAAAAAAAA, the user name as a 16-byte
// field with the directory offset added to every byte. dst holds 36 bytes.
int BuildDirectoryQuery(uint8_t* dst, std::string_view userName, uint8_t directoryOffset);

// Sends the query from a temporary socket and waits up to timeoutMs for a
// 44-byte answer frame from exactly the directory's address and port.
DirectoryReply QueryDirectory(const in_addr& host, uint16_t port, std::string_view userName, int timeoutMs,
                              uint8_t address[4]);

}  // namespace pelmark
