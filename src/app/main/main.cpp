#include "app/Program.h"
#include "platform/engine/Resources.h"

int main(int argc, char** argv)
{
    return RunGame(mg::Resources::RunningExecutable(argv[0]).string(), std::vector<std::string>(argv + 1, argv + argc));
}
