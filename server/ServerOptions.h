#pragma once
// The command line of mossgrove-server.
#include "server/HttpServer.h"

#include <string>
#include <vector>

namespace mg::server {

struct ServerOptions {
    HttpSettings http;
    std::string database = "sqlite:mossgrove-server.db";
    int keepDays = 7;  // days of rank records kept, today included
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    ServerOptions options;
    std::string error;  // empty when the command line was good
};

ParsedOptions ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsage();

}  // namespace mg::server
