#pragma once
// What the advertisement and store tests share: the transport that records the requests, and the saves
// counted from the file layer as new files are put in place on mg.bin.
#include "tests/support/FaultyFiles.h"
#include "tests/support/RecordingTransport.h"

#include <string_view>

namespace lobbytest {

using mgtest::RecordingTransport;

// The files of the data folder, counting each save: a new file put in place on mg.bin, by a swap of
// names or, where swaps are missing, a rename.
class CountingFiles : public mgtest::FaultyFiles {
public:
    int Saves() const { return m_nSaves; }

    int Rename(const char* from, const char* to) override { return Count(mgtest::FaultyFiles::Rename(from, to), to); }
    int Exchange(const char* a, const char* b) override { return Count(mgtest::FaultyFiles::Exchange(a, b), b); }

private:
    int Count(int result, const char* to)
    {
        if (result == 0 && std::string_view(to).ends_with("/mg.bin"))
            ++m_nSaves;
        return result;
    }

    int m_nSaves = 0;
};

}  // namespace lobbytest
