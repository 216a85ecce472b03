#pragma once
// The save record as bytes: an MS-NRBF stream laid out as .NET's BinaryFormatter writes these classes
// (root `SaveData`, one library for all the game's classes, members in record order), and back.
//
// Decoding binds classes and members by name, so files from other builds load: another library name
// or namespace, members in another order, extra members (ignored), missing members (their new-account
// values), a missing or null `m_ItemMercenary` (kept null; its slot arrays then load as zeros), other
// id and null conventions. It refuses, naming the member, what cannot be the save: a root other than
// `SaveData`, a member whose type or array length differs from the record's, a null object or array,
// an impossible date. An encoded amount that is not an int32 reads as 0 and is named in `resets`; a
// negative amount reads as 0. An out-of-range `m_nSelectTankSlot` loads as 0. Decoding does not log:
// the caller reports once, with the file's name. Errors are one line, file bytes escaped.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class SaveData;

struct SaveCodec {
    // The assembly our classes claim to live in.
    inline static constexpr const char* LIBRARY =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};

// Replaces `out` with the stream. False only on an internal fault (logged).
bool EncodeSaveData(const SaveData& data, std::vector<uint8_t>& out);
// On failure `out` is untouched and `error` says why.
bool DecodeSaveData(std::span<const uint8_t> bytes, SaveData& out, std::string& error,
                    std::vector<std::string>* resets = nullptr);
