#pragma once
// Reply ids the game client understands, and the ids this server adds for its other answers.
#include <cstddef>
#include <cstdint>

namespace mg::server {

struct ReplyId {
    static constexpr int32_t INVALID_REQUEST = 0;  // a parameter is missing or malformed
    static constexpr int32_t OK = 1;               // a report was stored
    static constexpr int32_t RANK_LIST = 1001;
    static constexpr int32_t NAME_ACCEPTED = 1002;
    static constexpr int32_t NAME_REFUSED = 1003;  // also: posting a record without a registered name
    static constexpr int32_t RANK_STORED = 1004;
};

struct Limits {
    static constexpr int32_t BOARD_ROWS = 49;  // after the player's own row
    static constexpr int32_t PAGE_ROWS = 50;
    static constexpr std::size_t ID_BYTES = 128;
    static constexpr std::size_t TAG_BYTES = 32;       // version and device kind
    static constexpr std::size_t NAME_BYTES = 64;      // 16 characters of up to 4 bytes
    static constexpr std::size_t TARGET_BYTES = 2048;  // path and query of one request
};

}  // namespace mg::server
