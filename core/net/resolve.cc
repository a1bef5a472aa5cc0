/*
 * Turns a host and port into IPv4 stream addresses through getaddrinfo, keeping its order; an
 * empty argument or a failed lookup gives an empty list.
 */
#include "core/net/resolve.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

std::vector<sockaddr_in> resolveIpv4(const std::string& host, const std::string& port) {
  std::vector<sockaddr_in> addresses;
  if (host.empty() || port.empty()) return addresses;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return addresses;
  for (addrinfo* entry = found; entry; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
    sockaddr_in address;
    // Copied by value because freeaddrinfo releases the whole list before the return.
    std::memcpy(&address, entry->ai_addr, sizeof address);
    addresses.push_back(address);
  }
  ::freeaddrinfo(found);
  return addresses;
}
