/*
 * Turns the command line into a ParsedOptions in one pass over the arguments. Flags stand alone;
 * the other options take the next argument, which is checked and written straight into the
 * options. The first mistake fills in error and ends the pass, so the options then hold whatever
 * was set before it, and error has to be looked at first.
 */
#include "server/ServerOptions.h"

#include "server/QueryParams.h"

namespace mg::server {

namespace {

// Checks the range before narrowing to int and leaves out alone on failure, so a default survives
// a bad value. Both ends are allowed: 0 and 65535 are good ports, 65536 is not.
bool ReadNumber(const std::string& text, int min, int max, int& out)
{
    const auto value = ParseDecimal(text);
    if (!value || *value < min || *value > max)
        return false;
    out = static_cast<int>(*value);
    return true;
}

}  // namespace

// The defaults are typed in by hand, so a changed initialiser, such as keepDays = 7, has to be
// changed here too.
std::string ServerUsage()
{
    return R"(Usage: mossgrove-server [options]

The Mossgrove game server: the game's scripts under the base path, a leaderboard page at the base
path itself, and GET /healthz. Logs one line per request on standard error.

  --port N          TCP port (default 8080; 0 picks a free one and prints it)
  --bind ADDRESS    address to listen on (default 127.0.0.1)
  --base PATH       base path of the scripts (default /mossgrove/)
  --db TARGET       sqlite:PATH (default sqlite:mossgrove-server.db) or postgresql://...
  --rate-limit N    requests per second per client address (default 100; 0 turns it off)
  --threads N       request threads running scripts against the store (default 32); open
                    connections are not limited by it
  --keep-days N     days of rankings kept, today included (default 7); older ones are deleted
  --version         the version
  --help            this text
)";
}

ParsedOptions ParseServerOptions(const std::vector<std::string>& args)
{
    ParsedOptions parsed;
    ServerOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            parsed.error = arg.starts_with("--") ? arg + " needs a value" : "unknown argument " + arg;
            return parsed;
        }
        // The value is taken whatever it looks like: --bind --base sets the bind address to
        // "--base". A repeated option overwrites the earlier one.
        const std::string& value = args[++i];
        bool ok = true;
        // The (x = value, true) forms assign only once the checks before them have passed. For
        // --base, "/a/" passes, while "/a" and "/" fail.
        if (arg == "--port")
            ok = ReadNumber(value, 0, 65535, o.http.port);
        else if (arg == "--bind")
            ok = !value.empty() && (o.http.bind = value, true);
        else if (arg == "--base")
            ok = value.size() >= 2 && value.front() == '/' && value.back() == '/' && (o.http.base = value, true);
        else if (arg == "--db")
            ok = !value.empty() && (o.database = value, true);
        else if (arg == "--rate-limit")
            ok = ReadNumber(value, 0, 1000000, o.http.rateLimit);
        else if (arg == "--threads")
            ok = ReadNumber(value, 1, 1024, o.http.threads);
        else if (arg == "--keep-days")
            ok = ReadNumber(value, 1, 36500, o.keepDays);
        else {
            parsed.error = "unknown option " + arg;
            return parsed;
        }
        if (!ok) {
            // The value of --db may hold a password: name the option only.
            parsed.error = arg == "--db" ? "bad value for --db" : "bad value for " + arg + ": " + value;
            return parsed;
        }
    }
    return parsed;
}

}  // namespace mg::server
