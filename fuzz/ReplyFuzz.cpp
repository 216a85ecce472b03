// Any bytes as a server reply: the id and payload are read or refused without guessing, and the rank
// rows read from the payload write back to text that reads as the same rows.
#include "net/ReplyParser.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reply = ReplyParser::Parse(text);
    if (!reply)
        return 0;
    if (reply->strPayload.find('|') != std::string::npos ||
        ReplyParser::ParseInt32(std::to_string(reply->nMsgID)) != reply->nMsgID)
        std::abort();

    const std::vector<RankListInfo> rows = ReplyParser::ParseRankRows(reply->strPayload);
    if (rows.size() > static_cast<size_t>(Contents::MAX_RANK))
        std::abort();
    std::string again;
    for (const RankListInfo& r : rows)
        again += std::to_string(r.nRank) + "!" + r.strName + "!" + std::to_string(r.nTank) + "!" +
                 std::to_string(r.nTier) + "!" + std::to_string(r.nScore) + "!" + std::to_string(r.nWave) + "!" +
                 std::to_string(r.nKill) + "!" + std::to_string(r.nTime) + "\n";
    if (ReplyParser::ParseRankRows(again) != rows)
        std::abort();
    return 0;
}
