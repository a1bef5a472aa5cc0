#pragma once

#include <netinet/in.h>

#include <string>
#include <vector>

// The IPv4 stream addresses of host and port, in the resolver's order; empty when the name or
// the port does not resolve. Blocks while the name is looked up.
std::vector<sockaddr_in> resolveIpv4(const std::string& host, const std::string& port);
