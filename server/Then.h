#pragma once
// Work that finishes later: a `Then<T>` is called once with the result, on whichever thread
// finished the work, so nothing waits for it. `Await` waits anyway, for tools and tests.
#include <functional>
#include <future>

namespace mg::server {

template <class T>
using Then = std::function<void(T)>;

template <class T, class Start>
T Await(Start&& start)
{
    auto promise = std::make_shared<std::promise<T>>();
    auto result = promise->get_future();
    start(Then<T>([promise](T value) { promise->set_value(std::move(value)); }));
    return result.get();
}

}  // namespace mg::server
