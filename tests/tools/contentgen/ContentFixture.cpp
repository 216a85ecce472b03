/*
 * Opens a content session over the source and generated resources while gathering logged errors
 * for tests to inspect.
 */
#include "tests/tools/contentgen/ContentFixture.h"

ContentTest::ContentTest()
{
    // Installed before the session is created, so errors from opening it are collected too.
    m_Sink = std::make_unique<mg::ScopedLogSink>([this](mg::LogLevel level, std::string_view line) {
        if (level == mg::LogLevel::Error)
            m_Errors.emplace_back(line);
    });
    m_Session = std::make_unique<mg::content::ContentSession>(std::string(MG_SOURCE_DIR) + "/resources",
                                                              std::string(MG_BINARY_DIR) + "/resources");
}

std::string ContentTest::Errors() const
{
    std::string all;
    for (const std::string& e : m_Errors)
        all += e + "\n";
    return all;
}
