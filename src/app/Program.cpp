#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "platform/engine/Log.h"

#include "MossgroveVersion.h"

#include <cstdio>

int RunGame(const std::string& executable, const std::vector<std::string>& args)
{
    LaunchOptions options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "mossgrove: %s\n", error.c_str());
        return 2;
    }
    if (options.m_bHelp) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.m_bVerbose)
        mg::SetLogThreshold(mg::LogLevel::Debug);
    if (options.m_bVersion) {
        std::fputs("mossgrove " MG_VERSION "\n", stdout);
        return 0;
    }
    auto services = std::make_unique<GameServices>();
    if (!services->Start(executable, options, error)) {
        std::fprintf(stderr, "mossgrove: %s\n", error.c_str());
        return 2;
    }
    return services->Run(options.m_nFrames);
}
