#pragma once
// The database a test's level server keeps its tree in: a SQLite file in the test's folder, or,
// when VOLTWORK_TEST_POSTGRES names a PostgreSQL server, a schema of the test's own there,
// dropped afterwards, so tests side by side never see each other's rows.
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class TestDatabase {
  public:
    TestDatabase() = default;
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    ~TestDatabase() {
        if (schema_.empty()) return;
        try {
            run("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
        } catch (const std::runtime_error&) {  // the server went away; so did the schema's use
        }
    }

    static const char* postgres() {
        const char* address = std::getenv("VOLTWORK_TEST_POSTGRES");
        return address && *address ? address : nullptr;
    }

    // The same address for every call of one test.
    std::string address(const std::filesystem::path& folder) {
        const char* server = postgres();
        if (!server) return (folder / "cloud.sqlite3").string();
        if (schema_.empty()) {
            static std::atomic<int> count{0};
            schema_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(count++);
            run("CREATE SCHEMA " + schema_);
        }
        const std::string base = server;
        return base + (base.find('?') == std::string::npos ? "?" : "&") +
               "options=-csearch_path%3D" + schema_;
    }

  private:
    static void run(const std::string& sql) {
        PGconn* c = PQconnectdb(postgres());
        PGresult* r = PQexec(c, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string error = PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        if (!ok) throw std::runtime_error(sql + ": " + error);
    }

    std::string schema_;
};
