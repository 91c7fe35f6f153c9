// The reader of stored passwords fed any value config.ini could hold. It
// must give either the password a value was sealed from with this user's
// key, or the value itself, taken as a clear password; never a crash.
//
// Input: u8 mode, then what the mode needs:
//   0: the stored value as it stands;
//   1: "sbx1:" and the base64 text of the remaining bytes (reaches the
//      checks behind the decoder: sizes, nonce, authentication);
//   2: u8 n, a password of n bytes sealed with the user's key, then patches
//      of the sealed text: u8 position (from its end when above 127), u8
//      byte; a value of 0 cuts the text there;
//   3: as 2, sealed with another user's key;
//   4: as 0, read without a key file at all.
// Modes 0 and 1 read with a key that never seals anything: the fuzzer
// learns the sealed texts of modes 2 and 3 from the comparisons and replays
// them, and those must open only under the key they were sealed with.
#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/password_protection.h"
#include "core/settings/secret_key_file.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_work_dir.h"

namespace {

using pelmark::fuzz::FuzzInput;
using quarnel::PasswordProtector;

using pelmark::fuzz::Check;

std::string Rest(FuzzInput& in) {
  const std::vector<uint8_t> bytes = in.Bytes(in.Remaining());
  return std::string(bytes.begin(), bytes.end());
}

std::string Base64(const std::string& bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);
  return text;
}

void Patch(FuzzInput& in, std::string& sealed) {
  while (!in.Empty() && !sealed.empty()) {
    const uint8_t where = in.U8();
    const size_t at = where < 128 ? where % sealed.size() : sealed.size() - 1 - (where - 128) % sealed.size();
    const char byte = static_cast<char>(in.U8());
    if (byte == 0) {
      sealed.resize(at);
    } else {
      sealed[at] = byte;
    }
  }
}

struct Keys {
  Keys() {
    std::string error;
    Check(quarnel::LoadOrCreateSecretKey(folder.File("reading.key"), error).has_value());
  }
  pelmark::fuzz::WorkDir folder{"password-reader-fuzz"};
  PasswordProtector reading{folder.File("reading.key")};
  PasswordProtector own{folder.File("own.key")};
  PasswordProtector other{folder.File("other.key")};
  PasswordProtector none{folder.File("no-such-folder/none.key")};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Keys keys;
  FuzzInput in(data, size);
  const uint8_t mode = in.U8() % 5;
  switch (mode) {
    case 0:
    case 4: {
      const std::string stored = Rest(in);
      Check((mode == 0 ? keys.reading : keys.none).Unprotect(stored) == stored);
      break;
    }
    case 1: {
      const std::string stored = std::string(quarnel::kProtectedPrefix) + Base64(Rest(in));
      Check(keys.reading.Unprotect(stored) == stored);
      break;
    }
    default: {
      const std::vector<uint8_t> bytes = in.Bytes(in.U8());
      const std::string password(bytes.begin(), bytes.end());
      const std::optional<std::string> sealed = (mode == 2 ? keys.own : keys.other).Protect(password);
      Check(sealed.has_value() && sealed->starts_with(quarnel::kProtectedPrefix));
      std::string stored = *sealed;
      Patch(in, stored);
      const std::string read = keys.own.Unprotect(stored);
      if (mode == 2 && stored == *sealed) {
        Check(read == password);
      } else {
        // A damaged box, or one sealed for another user: taken as clear.
        // (A patch may leave the decoded bytes as they were.)
        Check(read == stored || (mode == 2 && read == password));
      }
      break;
    }
  }
  return 0;
}
