#include "app/Program.h"

int main(int argc, char** argv)
{
    return RunGame(argv[0], std::vector<std::string>(argv + 1, argv + argc));
}
