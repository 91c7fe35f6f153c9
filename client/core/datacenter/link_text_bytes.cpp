#include "core/datacenter/link_text_bytes.h"

#include "protocol/gbk_text.h"

namespace quarnel {

size_t LinkTextBytes(std::string_view utf8) { return pelmark::Utf8ToGbkLossy(utf8).size(); }

}  // namespace quarnel
