#include "codec/datagram_transform.h"

#include "codec/link_keys.h"

namespace pelmark {

void TransformDatagram(uint8_t* bytes, size_t count) {
  if (!bytes) return;
  const uint8_t s = ActiveLinkKeys().scramble;
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(s - bytes[i]);
}

}  // namespace pelmark
