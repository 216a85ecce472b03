#include <cstdio>

int main()
{
    std::puts("mossgrove");
    return 0;
}
