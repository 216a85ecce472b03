#pragma once
// What the advertisement and store tests share: the transport that records the requests, and the saves
// counted from the file layer's renames onto mg.bin.
#include "tests/support/FaultyFiles.h"
#include "tests/support/RecordingTransport.h"

#include <algorithm>
#include <string>

namespace lobbytest {

using mgtest::RecordingTransport;

// The files of the data folder, counting each save (the rename of a new file onto mg.bin).
class CountingFiles : public mgtest::FaultyFiles {
public:
    int Saves() const
    {
        return static_cast<int>(std::count_if(Log().begin(), Log().end(), [](const std::string& step) {
            return step.starts_with("rename ") && step.ends_with(" mg.bin");
        }));
    }
};

}  // namespace lobbytest
