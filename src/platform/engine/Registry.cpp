/*
 * Keeps one process-wide pointer to the current registry, starting at a built-in fallback.
 * ScopedRegistry swaps that pointer and restores it, so scopes must end in reverse order of
 * creation.
 */
#include "platform/engine/Registry.h"

#include "platform/engine/Log.h"

#include <cstdlib>

namespace mg {
namespace {
Registry*& CurrentPtr()
{
    static Registry fallback;
    static Registry* current = &fallback;
    return current;
}
}  // namespace

Registry& Registry::Current() { return *CurrentPtr(); }

void Registry::Missing(const char* type)
{
    LogError("service not installed in the registry: ", type);
    std::abort();
}

ScopedRegistry::ScopedRegistry(Registry& registry) : m_Previous(CurrentPtr()) { CurrentPtr() = &registry; }
ScopedRegistry::~ScopedRegistry() { CurrentPtr() = m_Previous; }

}  // namespace mg
