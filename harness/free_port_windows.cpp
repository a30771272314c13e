/*
 * Finds a free loopback port by binding a Winsock socket to port 0, reading back the port the
 * system chose and closing the socket.
 */
#include <winsock2.h>

#include <stdexcept>

#include "harness/free_port.h"

int UnusedLoopbackPort() {
  // Winsock must be started before the first socket call; the static does it once per process, and
  // a failure ends in the exception below.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  const SOCKET socket_handle = started ? socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) : INVALID_SOCKET;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  // The system picks a free port for port 0; closed again, it stays free.
  const bool found = socket_handle != INVALID_SOCKET &&
                     bind(socket_handle, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                     getsockname(socket_handle, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  if (socket_handle != INVALID_SOCKET) {
    closesocket(socket_handle);
  }
  if (!found) {
    throw std::runtime_error("No free loopback port");
  }
  return ntohs(address.sin_port);
}
