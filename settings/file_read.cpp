#include "settings/file_read.h"

#include <algorithm>

std::optional<std::string> ReadBounded(const ReadSome& read_some, std::size_t expected_size, std::size_t limit) {
  // One byte to spare, so that the read that finds the end needs no more room.
  std::string bytes(std::min(limit, expected_size + 1), '\0');
  std::size_t done = 0;
  while (done < limit) {
    if (done == bytes.size()) {
      bytes.resize(std::min(limit, 2 * done + 4096));
    }
    const std::ptrdiff_t count = read_some(bytes.data() + done, bytes.size() - done);
    if (count < 0) {
      return std::nullopt;
    }
    if (count == 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  bytes.resize(done);
  return bytes;
}
