#pragma once
// The services a test needs to load generated content: resources over the project's resources/
// and the build's generated ones, templates, every component type, a screen and a mesh cache.
// Errors logged while it lives are collected, so a test can insist there were none.
#include "platform/engine/Log.h"
#include "tools/contentgen/gen/ContentSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ContentTest : public ::testing::Test {
public:
    ContentTest();

    mg::content::ContentSession& Session() { return *m_Session; }
    // The log's errors so far, one per line.
    std::string Errors() const;

    std::vector<std::string> m_Errors;

private:
    std::unique_ptr<mg::ScopedLogSink> m_Sink;
    std::unique_ptr<mg::content::ContentSession> m_Session;
};
