#pragma once
// A client session for benchmarks against the stand-in server through the
// program's real router: a private folder, library LIB01 served by the
// stand-in, staff login CLERK/SECRET, plain transport and a font table.
// `ok` is false when the session could not be set up.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "requests/ExitCleanupList.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::test {

struct BenchmarkSession {
    TempDir dir;
    StandInServer server;
    std::unique_ptr<ServiceRouter> router;
    std::unique_ptr<FontTable> fonts;
    bool ok = false;

    // fontIni, when given, is the session's font table file.
    explicit BenchmarkSession(const std::string& fontIni = {}) {
        win::EnsureApplication();
        if (!StartClientSession(dir.path()) || !UsePlainTransport() || !SetStaffLogin("CLERK", "SECRET") ||
            !server.Start())
            return;
        const auto tab = dir.path() / "root" / "vorlacom" / "tab";
        std::filesystem::create_directories(tab);
        std::ofstream(tab / "library.ini", std::ios::binary)
            << LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
        if (!fontIni.empty())
            std::ofstream(tab / "font.ini") << fontIni;
        requests::RunExitCleanups();
        CreateServerConnection({});
        router = std::make_unique<ServiceRouter>();
        fonts = std::make_unique<FontTable>(0);
        SetFontTable(fonts.get());
        ok = true;
    }
    ~BenchmarkSession() {
        SetFontTable(nullptr);
        requests::RunExitCleanups();
        router.reset();
        DestroyServerConnection();
        EndClientSession();
    }
    BenchmarkSession(const BenchmarkSession&) = delete;
    BenchmarkSession& operator=(const BenchmarkSession&) = delete;
};

}  // namespace vorla::test
