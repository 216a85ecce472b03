/*
 * Sends requests to the game server and hands the replies over one at a time. A completed transfer
 * is parsed and queued by ParketParsing, TakeNextReply moves the oldest into the single slot
 * (m_nMsgID, m_strReqMsg), and UpdatePacket processes it and raises m_bRecvComplete. While that
 * flag stands the slot is kept and later replies wait in m_Waiting. Beside this, a watch started
 * by SendPacket raises m_bNoAnswer when no reply comes in time.
 */
#include "net/PHP.h"

#include "core/DataManager.h"
#include "net/RankBoard.h"
#include "net/ReplyParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpUrl.h"

namespace {

// The tab a ranking read asks for, so its rows go there whatever tab is shown when they arrive.
int32_t RankTabOf(const std::string& url)
{
    const auto parsed = mg::ParseHttpUrl(url);
    if (!parsed || !parsed->path.ends_with("/readRankList.php"))
        return PHP::NO_RANK_TAB;
    const auto option = mg::QueryValue(parsed->query, "option");
    const auto tab = option ? ReplyParser::ParseInt32(*option) : std::nullopt;
    return tab && RankBoard::IsTab(*tab) ? *tab : PHP::NO_RANK_TAB;
}

// Replies come from outside: keep each one on one log line.
std::string ForLog(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : text) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // pass the control character test and index kHex below zero.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c == 0x7f || c == '\\') {
            // The backslash is escaped too ("\x5c"), so a backslash and an n in the reply cannot
            // be mistaken for a line break.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else
            out += ch;
    }
    return out;
}

}  // namespace

PHP& PHP::Instance(mg::Scene& scene) { return scene.Singleton<PHP>("PHP"); }

// Needs an active scene, since the client is a singleton of its scene; a call between scenes ends
// the program.
PHP& PHP::Instance()
{
    mg::Scene* scene = mg::Registry::Current().Get<mg::SceneManager>().ActiveScene();
    if (!scene) {
        mg::LogError("PHP::Instance: called between scenes");
        std::abort();
    }
    return Instance(*scene);
}

void PHP::Awake() { m_Time = Require<mg::Time>(); }

// There is one watch for all requests, so each send restarts its time. With bLog the request goes
// out unwatched and never raises m_bNoAnswer.
void PHP::SendPacket(const std::string& strURL, bool bLog)
{
    m_fSendTime = 0;
    m_bNoAnswer = false;
    m_bPacketSend = !bLog;
    GET(strURL);
}

// Called directly, this leaves the watch alone; only SendPacket starts it.
mg::HttpRequestId PHP::GET(const std::string& url)
{
    mg::HttpRequest request;
    request.url = url;
    return StartTransfer(std::move(request));
}

mg::HttpRequestId PHP::POST(const std::string& url, const std::vector<std::pair<std::string, std::string>>& post)
{
    mg::HttpRequest request;
    request.url = url;
    request.form = post;
    return StartTransfer(std::move(request));
}

mg::HttpRequestId PHP::StartTransfer(mg::HttpRequest request)
{
    mg::HttpTransport* transport = &mg::Registry::Current().Get<mg::HttpTransport>();
    // The transport drops the completion once this client has ended with its scene.
    request.owner = LifeToken();
    // The tab and the URL are taken out before the request is moved into Send; the callback needs
    // both when the reply arrives.
    const int32_t nRankTab = RankTabOf(request.url);
    std::string url = request.url;
    return transport->Send(std::move(request), [this, url = std::move(url), nRankTab](const mg::HttpResult& result) {
        OnTransferDone(result, url, nRankTab);
    });
}

void PHP::OnTransferDone(const mg::HttpResult& result, const std::string& url, int32_t nRankTab)
{
    // A failed transfer does not stop the watch, so a watched request still ends in m_bNoAnswer
    // once the time is up.
    if (!result.ok) {
        mg::LogWarn("WWW Error: ", result.error, " (", url, ")");
        return;
    }
    if (!ParketParsing(result.body, nRankTab)) {
        mg::LogWarn("WWW Error: reply without an integer id dropped (", url, "): ", ForLog(result.body));
        return;
    }
    mg::LogDebug("WWW Ok!: ", ForLog(result.body));
}

bool PHP::ParketParsing(std::string_view strMsg, int32_t nRankTab)
{
    auto reply = ReplyParser::Parse(strMsg);
    if (!reply)
        return false;
    // The first reply to arrive ends the watch, also while it waits for the slot: a request sent in
    // the meantime keeps its own watch.
    m_fSendTime = 0;
    m_bPacketSend = false;
    m_bNoAnswer = false;
    // Makes room before adding, so the queue never holds more than MAX_WAITING_REPLIES; the oldest
    // reply is lost, not the new one.
    if (m_Waiting.size() >= MAX_WAITING_REPLIES) {
        mg::LogWarn("PHP: ", MAX_WAITING_REPLIES, " replies wait unread; dropping the oldest (id ",
                    m_Waiting.front().nMsgID, ")");
        m_Waiting.pop_front();
    }
    m_Waiting.push_back({reply->nMsgID, std::move(reply->strPayload), nRankTab});
    TakeNextReply();
    return true;
}

// Does nothing while the slot holds a reply not yet processed (m_bRecvMsg) or one not yet released
// (m_bRecvComplete), so a reply is never overwritten.
void PHP::TakeNextReply()
{
    if (m_bRecvMsg || m_bRecvComplete || m_Waiting.empty())
        return;
    // A reference into the queue, so every field must be read before pop_front.
    WaitingReply& next = m_Waiting.front();
    m_nMsgID = next.nMsgID;
    m_strReqMsg = std::move(next.strPayload);
    m_nSlotRankTab = next.nRankTab;
    m_Waiting.pop_front();
    m_bRecvMsg = true;
}

// Passing the limit does not cancel the request: a late reply is still accepted and clears
// m_bNoAnswer again.
void PHP::UpdatePacketTime()
{
    if (!m_bPacketSend || !m_Time)
        return;
    m_fSendTime += m_Time->DeltaTime();
    if (m_fSendTime > NO_ANSWER_SECONDS) {
        m_bPacketSend = false;
        m_fSendTime = 0;
        m_bNoAnswer = true;
    }
}

void PHP::UpdatePacket()
{
    // Tried again here because a reply that arrived while m_bRecvComplete stood was only queued.
    TakeNextReply();
    if (!m_bRecvMsg)
        return;
    m_bRecvMsg = false;
    // The slot is already free at this point, so a message outside the ranking range is dropped
    // without m_bRecvComplete and the next Update can take the following reply.
    if (m_nMsgID < Protocol::RECV_RANK_ACK || m_nMsgID > Protocol::RECV_RANK_UPDATE_ACK)
        return;
    if (m_nMsgID == Protocol::RECV_RANK_ACK) {
        DataManager& dataManager = DataManager::Instance();
        // Stores under the tab noted when the request was sent, not the one shown now, so a player
        // switching tabs does not mix up the boards.
        dataManager.m_nRankLength =
            RankBoard::StoreRows(dataManager, m_nSlotRankTab, ReplyParser::ParseRankRows(m_strReqMsg));
    }
    m_bRecvComplete = true;
}

void PHP::Update()
{
    UpdatePacketTime();
    UpdatePacket();
}
