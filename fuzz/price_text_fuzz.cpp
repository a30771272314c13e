#include <cstdint>
#include <string>
#include <string_view>

#include "bidding/page_text.h"
#include "bidding/price_limit.h"
#include "core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::string narrowed = NarrowPageText(page);
  // Narrowing keeps every ASCII byte, in order.
  std::string ascii_in;
  std::string ascii_out;
  for (const char c : page) {
    if (static_cast<unsigned char>(c) < 0x80) {
      ascii_in += c;
    }
  }
  for (const char c : narrowed) {
    if (static_cast<unsigned char>(c) < 0x80) {
      ascii_out += c;
    }
  }
  if (ascii_in != ascii_out) {
    __builtin_trap();
  }
  try {
    // The first half as shown, the whole input as the page's whole text.
    (void)JudgePrice("500,25", page.substr(0, page.size() / 2), page);
  } catch (const ConversionError&) {
  }
  return 0;
}
