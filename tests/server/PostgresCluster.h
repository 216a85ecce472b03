#pragma once
// A throw-away PostgreSQL cluster for tests: initdb in a temp dir, started on a free local port,
// stopped and removed when the process exits (clusters left by a crashed run are swept at the next
// start). As root it runs the PostgreSQL programs as the postgres user, since initdb refuses root.
//
//   auto& pg = PostgresCluster::Shared();
//   MG_REQUIRE_POSTGRES(pg);                 // skips locally, fails on CI, when it cannot start
//   std::string uri = pg.CreateDatabase();  // postgresql://postgres@127.0.0.1:PORT/mg_test_N
#include <string>

namespace mg::test {

class PostgresCluster {
public:
    // Started on first use, once per process.
    static PostgresCluster& Shared();

    bool Ok() const { return m_Ok; }
    const std::string& Error() const { return m_Error; }
    int Port() const { return m_Port; }

    // A new, empty database; an empty string (and Error()) when it could not be made.
    std::string CreateDatabase();
    void Stop();
    // Stops the server but keeps the data, and starts it again on the same port: an outage.
    bool Pause();
    bool Resume();

    ~PostgresCluster();

private:
    PostgresCluster();
    bool Start();

    bool m_Ok = false;
    std::string m_Error;
    std::string m_BinDir;
    std::string m_Dir;
    std::string m_Options;
    int m_Port = 0;
    int m_Databases = 0;
};

// True when a missing PostgreSQL must fail the test instead of skipping it (CI=true).
bool PostgresRequired();

}  // namespace mg::test

#define MG_REQUIRE_POSTGRES(cluster)                                                            \
    do {                                                                                        \
        if (!(cluster).Ok()) {                                                                  \
            if (::mg::test::PostgresRequired())                                                 \
                FAIL() << "PostgreSQL could not be started: " << (cluster).Error();             \
            GTEST_SKIP() << "PostgreSQL could not be started, skipping: " << (cluster).Error(); \
        }                                                                                       \
    } while (0)
