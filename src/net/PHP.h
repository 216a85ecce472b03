#pragma once
// The request client of the current scene: sends the game's requests to the server and turns the
// replies ("id|payload") into flags that the lobby reads once per frame.
//
// It lives on the scene object "PHP" and ends with its scene; requests already sent still reach the
// server, but their replies are no longer read. Replies wait in a queue and reach the message slot
// one at a time: the next once the slot is handled and m_bRecvComplete has been cleared, so two
// replies in one frame never lose one.
#include "net/ServerScripts.h"
#include "platform/engine/Component.h"
#include "platform/http/HttpTransport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {
class Time;
}

class PHP : public mg::Component {
public:
    static constexpr float NO_ANSWER_SECONDS = 30.0f;
    static constexpr std::size_t MAX_WAITING_REPLIES = 32;
    static constexpr int32_t NO_RANK_TAB = -1;

    // The scene's client, made on first use as the object "PHP". Components pass their own scene; the
    // active scene's is for callers outside any, and there must be one.
    static PHP& Instance(mg::Scene& scene);
    static PHP& Instance();

    // Restarts the no-answer count and watches this request unless bLog is true, then GETs it.
    void SendPacket(const std::string& strURL, bool bLog);
    void SendPacket(const ScriptRequest& request) { SendPacket(request.strURL, request.bLog); }
    mg::HttpRequestId GET(const std::string& url);
    // A form POST; the game itself sends none.
    mg::HttpRequestId POST(const std::string& url, const std::vector<std::pair<std::string, std::string>>& post);
    const std::string& GetReqMsg() const { return m_strReqMsg; }

    // Queues a reply. nRankTab is the tab the request asked for (readRankList's option), or
    // NO_RANK_TAB. False when the reply has no integer id and was dropped.
    bool ParketParsing(std::string_view strMsg, int32_t nRankTab = NO_RANK_TAB);
    void UpdatePacketTime();
    void UpdatePacket();

    void Awake() override;
    void Update() override;

    bool m_bRecvMsg = false;
    bool m_bRecvComplete = false;  // cleared by the consumer
    int32_t m_nMsgID = 0;
    std::string m_strReqMsg;
    float m_fSendTime = 0;
    bool m_bPacketSend = false;
    bool m_bNoAnswer = false;  // cleared by the consumer

private:
    struct WaitingReply {
        int32_t nMsgID = 0;
        std::string strPayload;
        int32_t nRankTab = NO_RANK_TAB;
    };

    mg::HttpRequestId StartTransfer(mg::HttpRequest request);
    void OnTransferDone(const mg::HttpResult& result, const std::string& url, int32_t nRankTab);
    void TakeNextReply();

    std::deque<WaitingReply> m_Waiting;
    int32_t m_nSlotRankTab = NO_RANK_TAB;
    const mg::Time* m_Time = nullptr;
    // The transport is read at each send: tests put their own server in its place.
};
