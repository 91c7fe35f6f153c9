/*
 * Returns the fixed usage text that RunAdminCommand prints: on out for the help words, on err when
 * no words are given. It describes how passwords are read from standard input, the name rules, the
 * field widths the commands check, and the three exit codes.
 */
#include "admin/admin_help.h"

namespace sandrel {

std::string AdminHelpText() {
  // A raw string, so line breaks and quotes are printed verbatim. The field widths it lists (8,
  // 16, 32) must agree with the CheckFieldText limits in add-device and ReadProfile.
  return R"(Usage: sandrel-dataserver admin [--db FILE] COMMAND [ARGUMENTS]

Sets up the accounts and tanks of a server database (default sandrel.db),
also while a server uses it. Passwords (4 to 15 bytes in GBK) are read from
standard input: typed twice without echo at a terminal, or the first line of
piped input; never from the command line.

Accounts:
  add-user NAME --kind big|ordinary [--limit N] [--company TEXT]
           [--contact TEXT] [--phone TEXT]
                        a big user (with room for N sub-users, default 10) or
                        an ordinary user; creates the database when missing
  add-sub-user NAME --parent BIG [--company TEXT] [--contact TEXT] [--phone TEXT]
                        a sub-user of the big user BIG (company: BIG's)
  set-password NAME     a new password for the user NAME
  list-users            every account: kind, big user, sub-users held/allowed,
                        tanks owned or seen, company, contact, phone, state

Tanks:
  add-device --owner NAME --instrument ID --tank NO [--site TEXT]
             [--company TEXT] [--address TEXT] [--phone TEXT] [--type TEXT]
             [--description TEXT] [--capacity KG] [--alarm KG] [--weight KG]
             [--latitude DEG] [--longitude DEG]
                        a tank of a big or ordinary user; ID is its instrument's
                        8 bytes in hexadecimal ("86 10 AA BB CC DD 00 01")
  list-devices [--owner NAME]
                        every tank, or those NAME owns or sees
  assign SUB [ID ...]   the sub-user SUB sees exactly these tanks of its big
                        user (none: no tanks; at most 80)

Names are 4 to 15 bytes in GBK (a Chinese character takes 2). Texts must fit
their fields: tank number and type 8 bytes, contact and phone 16, company,
site, address and description 32. Exit code: 0 done, 1 refused (the reason
on standard error), 2 bad usage.
)";
}

}  // namespace sandrel
