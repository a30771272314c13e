/*
 * Loops over write and read until the whole is done, since one call may move fewer bytes than
 * asked.
 */
#include "settings/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

#include "settings/file_read.h"

bool WriteAllBytes(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    // Zero also ends the loop, which would otherwise repeat without getting further.
    if (count <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  return true;
}

std::optional<std::string> ReadFrom(int fd, std::size_t expected_size, std::size_t limit) {
  return ReadBounded(
      [fd](char* buffer, std::size_t size) -> std::ptrdiff_t {
        ssize_t count = 0;
        do {
          // Retried here because ReadBounded takes a negative count as failure.
          count = read(fd, buffer, size);
        } while (count < 0 && errno == EINTR);
        return count;
      },
      expected_size, limit);
}
