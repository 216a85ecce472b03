#pragma once
// Reads the server's replies: "id|payload", and the ranking rows of a rank reply. The server is not
// trusted: anything that does not fit is refused rather than guessed at.
#include "core/DataManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ParsedReply {
    int32_t nMsgID = 0;
    std::string strPayload;  // empty when the reply had no "|"
};

class ReplyParser {
public:
    // The id before the first "|" (a whole int32, blanks around it allowed) and the text up to a
    // second "|". nullopt when the id is not one, an empty reply included.
    static std::optional<ParsedReply> Parse(std::string_view strMsg);

    // The rows of a rank payload: each ended by a line feed, eight "!" fields with all but the name
    // whole int32s. Reading stops at the first row that is not one, at the text after the last line
    // feed, and after MAX_RANK rows.
    static std::vector<RankListInfo> ParseRankRows(std::string_view strPayload);

    static std::optional<int32_t> ParseInt32(std::string_view strText);
};
