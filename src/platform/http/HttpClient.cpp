/*
 * Runs HTTP requests on a libcurl multi handle that Poll steps without waiting. Send checks the
 * URL and puts the transfer in the lane of its origin, where just the front one is handed to curl.
 * Poll lets curl work, Collect moves finished transfers to the ended list and starts the next in
 * the lane, and then Poll runs the completions. Refused requests go to ended as well, so their
 * completions also wait for a Poll. Impl is shared without a lock, so calls belong on one thread.
 */
#include "platform/http/HttpClient.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>

namespace mg {
namespace {

// Curl keeps pointers to this object, its error buffer and its post data while easy is set, so a
// Transfer must stay at one address until the handle is cleaned up; the lanes hold it by
// unique_ptr.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCompletion done;
    std::string origin;  // scheme://host:port; empty when the URL was refused
    std::size_t maxBody = 0;
    CURL* easy = nullptr;
    std::string postData;
    HttpResult result;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Counts the bytes actually received, which covers replies that announce no length. With a limit
// of 65536 and 60000 stored, a chunk of 6000 sets tooLarge, while one of 5536 still fits.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->result.body.size() + bytes > t->maxBody) {
        t->tooLarge = true;
        return 0;  // anything but `bytes` ends the transfer with an error
    }
    t->result.body.append(data, bytes);
    return bytes;
}

std::string EncodeForm(const HttpForm& form)
{
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty())
            out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            LogError("HTTP: libcurl failed to initialise");
    });
}

}  // namespace

struct HttpClient::Impl {
    using Lane = std::deque<std::unique_ptr<Transfer>>;  // the front one is running

    CURLM* multi = nullptr;
    Time* pace = nullptr;
    bool pacing = false;
    HttpClientSettings settings;
    HttpRequestId nextId = 1;
    std::map<std::string, Lane> lanes;
    std::vector<std::unique_ptr<Transfer>> ended;  // finished or refused, completion not yet run

    std::size_t Pending() const
    {
        std::size_t n = ended.size();
        for (const auto& [origin, lane] : lanes)
            n += lane.size();
        return n;
    }

    // Calls the pace only when the answer changes, which keeps Begin and End paired: three pending
    // requests cause one Begin, and End follows once nothing is pending. Send, Poll and AbandonAll
    // call it after changing the lists.
    void UpdatePace()
    {
        const bool want = Pending() > 0;
        if (!pace || want == pacing)
            return;
        pacing = want;
        if (want)
            pace->BeginRealTimePace();
        else
            pace->EndRealTimePace();
    }

    void Refuse(std::unique_ptr<Transfer> t, std::string why)
    {
        t->result.error = std::move(why);
        ended.push_back(std::move(t));
    }

    // Starts the front transfer of the lane; a transfer curl will not take ends at once.
    void StartFront(Lane& lane)
    {
        // A front with easy set is already running and ends the loop. A failed start moves on to
        // the next, so it cannot block its lane.
        while (!lane.empty() && !lane.front()->easy) {
            Transfer& t = *lane.front();
            if (Begin(t))
                return;
            std::string why = t.errorText[0] ? t.errorText : "cannot start the transfer";
            Refuse(std::move(lane.front()), std::move(why));
            lane.pop_front();
        }
    }

    bool Begin(Transfer& t)
    {
        CURL* easy = curl_easy_init();
        if (!easy)
            return false;
        // Curl reads a timeout of 0 as its default or as no limit, so tiny values are raised to 1
        // ms: 0.0004 s gives 1, 10 s gives 10000.
        const auto ms = [](double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); };
        curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are not followed; a 302 ends up in Finish as an error with that status.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms(settings.transferTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms(settings.connectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mossgrove");
        if (t.request.form) {
            // Curl does not copy POSTFIELDS, so the encoded form has to live in the Transfer.
            t.postData = EncodeForm(*t.request.form);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.postData.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postData.c_str());
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            return false;
        }
        t.easy = easy;
        return true;
    }

    // The status is read before the handle is freed. tooLarge is tested first because curl itself
    // would report only a write error. A 404 keeps its status but loses its body, so a completion
    // sees a body only when ok is true.
    void Finish(Transfer& t, CURLcode code)
    {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.result.status);
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        HttpResult& r = t.result;
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = Str("reply larger than ", settings.maxBodyBytes, " bytes");
        else if (code != CURLE_OK)
            r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
        else if (r.status < 200 || r.status >= 300)
            r.error = Str("HTTP status ", r.status);
        else
            r.ok = true;
        if (!r.ok)
            r.body.clear();
    }

    void Collect()
    {
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
            if (!done)
                continue;
            // Copied now because msg is no longer valid once Finish removes the handle.
            const CURLcode code = msg->data.result;
            Lane& lane = lanes[done->origin];
            const auto it = std::find_if(lane.begin(), lane.end(), [done](const auto& t) { return t.get() == done; });
            if (it == lane.end())
                continue;
            Finish(*done, code);
            ended.push_back(std::move(*it));
            lane.erase(it);
            StartFront(lane);
        }
        // Waits until the loop is over, since lane refers into the map. It also clears lanes that
        // Send left empty after a failed start.
        std::erase_if(lanes, [](const auto& entry) { return entry.second.empty(); });
    }

    // Running handles are removed and cleaned up before their Transfer is destroyed, since curl
    // still points into it. Completions are dropped unrun, and UpdatePace ends a pace still being
    // held, so the Time object must outlive the client.
    void AbandonAll()
    {
        for (auto& [origin, lane] : lanes)
            for (auto& t : lane)
                if (t->easy) {
                    curl_multi_remove_handle(multi, t->easy);
                    curl_easy_cleanup(t->easy);
                    t->easy = nullptr;
                }
        lanes.clear();
        ended.clear();
        UpdatePace();
    }
};

HttpClient::HttpClient(Time* pace, HttpClientSettings settings) : m_Impl(std::make_unique<Impl>())
{
    InitCurlOnce();
    m_Impl->multi = curl_multi_init();
    m_Impl->pace = pace;
    m_Impl->settings = settings;
    if (!m_Impl->multi)
        LogError("HTTP: cannot create the transfer set; every request will fail");
}

HttpClient::~HttpClient()
{
    m_Impl->AbandonAll();
    if (m_Impl->multi)
        curl_multi_cleanup(m_Impl->multi);
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCompletion done)
{
    Impl& d = *m_Impl;
    auto t = std::make_unique<Transfer>();
    t->id = d.nextId++;
    t->maxBody = d.settings.maxBodyBytes;
    t->request = std::move(request);
    t->done = std::move(done);
    const HttpRequestId id = t->id;
    const auto url = ParseHttpUrl(t->request.url);
    if (!d.multi) {
        d.Refuse(std::move(t), "no transfer set");
    } else if (!url) {
        d.Refuse(std::move(t), "not an http or https URL");
    } else {
        // ParseHttpUrl fills in the default port, so an https URL without a port and one with :443
        // share a lane.
        t->origin = Str(url->scheme, "://", url->host, ":", url->port);
        Impl::Lane& lane = d.lanes[t->origin];
        lane.push_back(std::move(t));
        if (lane.size() == 1)
            d.StartFront(lane);
    }
    d.UpdatePace();
    return id;
}

std::size_t HttpClient::PendingCount() const { return m_Impl->Pending(); }

void HttpClient::Poll()
{
    Impl& d = *m_Impl;
    if (d.multi) {
        int running = 0;
        curl_multi_perform(d.multi, &running);
        d.Collect();
    }
    // Completions may send new requests: run them from a list nothing else touches.
    std::vector<std::unique_ptr<Transfer>> ended = std::move(d.ended);
    d.ended.clear();
    d.UpdatePace();
    for (auto& t : ended) {
        // Tested just before each call, so a completion that destroys a later requester also
        // silences it. Without an owner the completion is not held back; an owner set to an empty
        // weak_ptr counts as expired.
        if (t->request.owner && t->request.owner->expired())
            continue;
        if (t->done)
            t->done(t->result);
    }
}

bool HttpClient::Drain(double seconds)
{
    using namespace std::chrono;
    Impl& d = *m_Impl;
    const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
    Poll();
    while (d.Pending() > 0 && d.multi) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0)
            break;
        // Sleeps until there is network activity, for at most 100 ms and no longer than the time
        // left: with 2500 ms left it waits up to 100, with 40 left up to 40.
        curl_multi_poll(d.multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 100)), nullptr);
        Poll();
    }
    const std::size_t left = d.Pending();
    if (left == 0)
        return true;
    LogWarn("HTTP: abandoning ", left, " unfinished request(s) at exit");
    d.AbandonAll();
    return false;
}

}  // namespace mg
