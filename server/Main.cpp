// mossgrove-server: opens the store, serves until SIGINT or SIGTERM, then drains and exits.
#include "server/GameService.h"
#include "server/HttpServer.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/Storage.h"

#include "MossgroveVersion.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using namespace mg::server;

// Exits with 2 for a bad command line, 1 when the store, the port or serving failed, and 0
// otherwise. The declaration order matters: locals are destroyed in reverse, so the HTTP server
// goes before the service, clock, store and log it was given.
int main(int argc, char** argv)
{
    const auto parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "mossgrove-server: %s\n\n%s", parsed.error.c_str(), ServerUsage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(ServerUsage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs("mossgrove-server " MG_VERSION "\n", stdout);
        return 0;
    }
    const ServerOptions& options = parsed.options;

    // Signals are taken by sigwait below; the request threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Has to come before any thread starts: a thread without this mask could receive SIGINT with
    // its default action and end the process without draining.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Every open connection takes a descriptor; idle ones cost little else.
    rlimit files{};
    // Raising the soft limit up to the hard one needs no privilege. A failure is ignored, and the
    // server runs with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    ServerLog log;
    StorageSettings storageSettings;
    // As many store connections as request threads, the threads that run scripts against the
    // store.
    storageSettings.maxConnections = options.http.threads;
    storageSettings.exclusive = true;
    auto storage = OpenStorage(options.database, log, storageSettings);
    if (!storage)
        return 1;
    SystemClock clock;
    GameService service(*storage, clock, options.keepDays);
    if (!service.PruneOldDays())
        log.Error("storage", "could not delete the rankings of old days; will try again tomorrow");
    HttpServer http(service, clock, log, options.http);
    const int port = http.Bind();
    if (port < 0)
        return 1;
    log.Info("mossgrove-server listening on http://" + options.http.bind + ":" + std::to_string(port) +
             options.http.base);

    bool served = true;
    // Run blocks until Stop, so it gets its own thread while this one waits for a signal. The flag
    // needs no lock because it is read only after the join.
    std::thread serving([&] { served = http.Run(); });
    int signal = 0;
    sigwait(&signals, &signal);
    log.Info(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    // Stop comes before join, since Run would otherwise keep serving and the join would not
    // return.
    http.Stop();
    serving.join();
    log.Info("stopped");
    return served ? 0 : 1;
}
