// Writes a small world into a data server database for the end-to-end tests:
// a big user "bigboss" (password "secret99") owning N tanks "T001"... and M
// sub-users "sub00"..., the first L tanks of every tenth low on material, and
// five weight samples of T001. Tanks hold 30,000 kg with an alarm weight of
// 1,000 kg (low ones 900 kg, others 20,000 kg) unless CAPACITY and ALARM are
// given (low ones then 100 kg below the alarm weight, others halfway up).
//   dc_test_world DB DEVICES SUBUSERS LOW [CAPACITY ALARM]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "fleet.h"

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::fprintf(stderr, "usage: %s DB DEVICES SUBUSERS LOW [CAPACITY ALARM]\n", argv[0]);
    return 2;
  }
  const int devices = std::atoi(argv[2]);
  const int subUsers = std::atoi(argv[3]);
  const int low = std::atoi(argv[4]);
  const int capacity = argc == 7 ? std::atoi(argv[5]) : 30000;
  const int alarmWeight = argc == 7 ? std::atoi(argv[6]) : 1000;
  const int lowWeight = argc == 7 ? alarmWeight - 100 : 900;
  const int normalWeight = argc == 7 ? (alarmWeight + capacity) / 2 : 20000;
  try {
    sandrel::Fleet fleet(argv[1]);
    sandrel::Account big;
    big.name = "bigboss";
    big.kind = sandrel::AccountKind::kBig;
    big.company = "Quarnel Test";
    big.userLimit = 200;
    fleet.accounts.Create(big, "secret99");
    for (int i = 0; i < subUsers; ++i) {
      sandrel::Account sub;
      char name[16];
      std::snprintf(name, sizeof name, "sub%02d", i);
      sub.name = name;
      sub.kind = sandrel::AccountKind::kSub;
      sub.parentId = big.id;
      fleet.accounts.Create(sub, "subpass1");
    }
    const int64_t now = std::time(nullptr);
    int lowLeft = low;
    for (int i = 1; i <= devices; ++i) {
      sandrel::Device d;
      d.instrumentId = {0xA0, 0, 0, 0, 0, 0, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
      d.ownerId = big.id;
      char tank[16];
      std::snprintf(tank, sizeof tank, "T%03d", i);
      d.tankNo = tank;
      d.company = "Company";
      d.site = "Site";
      d.address = "Address";
      d.alarmWeight = alarmWeight;
      d.capacity = static_cast<uint32_t>(capacity);
      const bool isLow = lowLeft > 0 && i % 10 == 5;
      if (isLow) --lowLeft;
      d.weight = isLow ? lowWeight : normalWeight;
      d.latitude = 39.9f;
      d.longitude = 116.4f;
      d.online = true;
      d.infoTime = now;
      fleet.devices.Add(d);
      if (i == 1)
        for (int s = 0; s < 5; ++s) fleet.history.AddSample(d.id, {now - 600 * (5 - s), 20000 - s, 0});
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
