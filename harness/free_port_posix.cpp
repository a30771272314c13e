/*
 * Finds a free loopback port by binding a socket to port 0, reading back the port the system chose
 * and closing the socket.
 */
#include "harness/free_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

int UnusedLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still 0 from the braces above; getsockname writes the chosen port over it, in
  // network byte order, hence the ntohs at the end.
  socklen_t size = sizeof address;
  // The system picks a free port for port 0; closed again, it stays free.
  const bool found = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  if (fd >= 0) {
    close(fd);
  }
  if (!found) {
    throw std::runtime_error("No free loopback port");
  }
  return ntohs(address.sin_port);
}
