// Any bytes as a save file: decoding refuses with a reason or yields a record that encodes and
// decodes back to itself. Compared as bytes: a NaN stat is a legal value that never equals itself.
#include "core/SaveCodec.h"
#include "core/SaveData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaveData loaded;
    std::string error;
    if (!DecodeSaveData({data, size}, loaded, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    std::vector<uint8_t> bytes, rewritten;
    SaveData again;
    if (!EncodeSaveData(loaded, bytes) || !DecodeSaveData(bytes, again, error) || !EncodeSaveData(again, rewritten) ||
        rewritten != bytes)
        std::abort();
    return 0;
}
