#include "tests/net/ServerProcess.h"

#include "tests/support/TestSupport.h"

#include <curl/curl.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace mgtest {
namespace {

bool Healthy(const std::string& url)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 1000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return status == 200;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& folder) : m_Folder(folder)
{
    const std::string program = ProgramPath("mossgrove-server");
    const std::string log = (folder / "server.log").string();
    std::vector<std::string> args{program,        "--port", "0",         "--db", "sqlite:" + (folder / "s.db").string(),
                                  "--rate-limit", "0",      "--threads", "4"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_Pid = -1;
        return;
    }
    const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+)/)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch match;
        const std::string text = Log();
        if (std::regex_search(text, match, listening) && Healthy("http://127.0.0.1:" + match[1].str() + "/healthz")) {
            m_Port = std::stoi(match[1].str());
            break;
        }
        if (waitpid(m_Pid, nullptr, WNOHANG) == m_Pid) {
            m_Pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServerProcess::~ServerProcess()
{
    m_Store.reset();
    if (m_Pid > 0) {
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
}

std::string ServerProcess::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/mossgrove/"; }

std::string ServerProcess::Log() const { return ReadFile(m_Folder / "server.log"); }

mg::server::Storage* ServerProcess::Store()
{
    if (!m_Store)
        m_Store = mg::server::OpenStorage("sqlite:" + (m_Folder / "s.db").string(), m_StoreLog);
    return m_Store.get();
}

}  // namespace mgtest
