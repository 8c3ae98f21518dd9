// The list's costs that users feel: adding and measuring many lines, drawing a screenful,
// and one 40-line fetch of a bound list of 100,000 lines from the loopback stand-in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "forms/AListBox.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Styles.h"
#include "requests/DocumentServices.h"
#include "requests/ExitCleanupList.h"
#include "requests/ServiceRecord.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/StandInServiceFixture.h"
#include "support/TempDir.h"

namespace {

// Builds one two-cell line in the list's text format: a column count, then for each cell a length,
// a width and its codes, then the text. Whatever follows the last counted cell belongs to no cell;
// here it is the line's number.
std::string Line(int i) {
    std::string a = "Title of document number " + std::to_string(i) + " with a subtitle";
    std::string b = "Author " + std::to_string(i % 97);
    char head[64];
    std::snprintf(head, sizeof head, "002L%04d060L01C01", static_cast<int>(13 + a.size()));
    std::string line = head + a;
    std::snprintf(head, sizeof head, "%04d040L01C02", static_cast<int>(13 + b.size()));
    return line + head + b + std::to_string(i);
}

// A parent window and a list on fixed fonts in a private installation.
struct ListHost {
    vorla::test::TempDir dir;
    std::unique_ptr<FontTable> fonts;
    vorla::win::Window parent;
    std::unique_ptr<AListBox> list;

    // With installRoot false the host writes no files and leaves the install root alone, for a
    // caller that has already set up an installation with its own font.ini.
    explicit ListHost(bool installRoot = true) {
        vorla::win::EnsureApplication();
        if (installRoot) {
            std::filesystem::create_directories(dir.path() / "vorlacom" / "tab");
            SetInstallRoot(dir.path().string());
        }
        std::filesystem::path tab = installRoot ? dir.path() / "vorlacom" / "tab" : std::filesystem::path();
        if (installRoot) {
            // The stream is a temporary, so the file is closed and complete before the font table
            // is created below.
            std::ofstream(tab / "font.ini") << "ListBox##            0000  FFFF  DejaVu Sans                 "
                                               "   N N N 13 DEFAULT_CHARSET\n";
        }
        fonts = std::make_unique<FontTable>(0);
        // Only a raw pointer is handed over; the host keeps ownership, and the destructor must
        // withdraw the pointer before the table is freed.
        SetFontTable(fonts.get());
        parent.Create("generic", "", vorla::win::style::Popup, {0, 0, 640, 480}, nullptr, 0);
        list = std::make_unique<AListBox>(&parent, 100, false, true);
        list->ClearFlag();
        list->CreateList({0, 0, 600, 400});
        list->Initialize();
    }
    ~ListHost() {
        // The list goes first, while the font table is still registered and the parent window
        // still exists.
        list.reset();
        SetFontTable(nullptr);
    }
};

void BM_AddAndMeasureTenThousandLines(benchmark::State& state) {
    ListHost host;
    for (auto _ : state) {
        // Emptying the list is part of the timed work, and so is building the text of each line.
        host.list->FreeLines();
        for (int i = 0; i < 10000; ++i) host.list->AddLine(Line(i));
        benchmark::DoNotOptimize(host.list->GetCount());
    }
    SetInstallRoot("");
}
BENCHMARK(BM_AddAndMeasureTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawAScreenful(benchmark::State& state) {
    ListHost host;
    for (int i = 0; i < 200; ++i) host.list->AddLine(Line(i));
    auto dc = host.list->GetClientContext();
    for (auto _ : state) {
        // Starts at the top line and stops at the first one that begins below the client area, so
        // a line cut by the bottom edge is still drawn.
        int bottom = host.list->ClientRect().bottom;
        for (int i = host.list->GetTopIndex(); i < host.list->GetCount(); ++i) {
            vorla::win::DrawItemRecord r;
            r.itemId = i;
            r.dc = dc.get();
            r.rect = host.list->GetItemRect(i);
            if (r.rect.top > bottom)
                break;
            host.list->DrawItem(r);
        }
    }
    SetInstallRoot("");
}
BENCHMARK(BM_DrawAScreenful)->Unit(benchmark::kMillisecond);

// Times only OnFetchLines; the session, server, connection and first page are set up before the
// loop.
void BM_FetchFortyLinesOfAHundredThousand(benchmark::State& state) {
    using namespace vorla;
    test::TempDir dir;
    test::StandInServer server;
    if (!test::StartClientSession(dir.path()) || !test::UsePlainTransport() ||
        !SetStaffLogin("CLERK", "SECRET") || !server.Start()) {
        state.SkipWithError("no stand-in server");
        return;
    }
    std::filesystem::create_directories(dir.path() / "root" / "vorlacom" / "tab");
    // ServerText is asked only after Start has succeeded, and the file is written before the
    // connection is created.
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary)
        << test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "font.ini")
        << "ListBox##            0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n";
    requests::RunExitCleanups();
    CreateServerConnection({});
    auto router = std::make_unique<ServiceRouter>();
    // Answers any range from the request itself. The reply starts as a copy of the request, so
    // fields not set below go back as they came.
    server.SetReplyMaker("C0154", "", [](const std::string& request) {
        auto asked = requests::MakeRecord<requests::C0154Record>();
        asked->SetImage(request);
        asked->Unpack();
        auto reply = requests::MakeRecord<requests::C0154Record>();
        reply->SetImage(request);
        reply->Unpack();
        reply->header.returnStatus = 0;
        // The page opens with a caption entry that count leaves out: a request for 40 lines gets
        // 41 entries.
        std::vector<std::string> entries{"001L0017100L01C01Title"};
        for (long i = 0; i < asked->count; ++i)
            entries.push_back(Line(static_cast<int>(asked->firstPosition + i)));
        reply->total = 100000;
        reply->count = asked->count;
        reply->page = test::Entries(entries);
        // Pack has to follow the last field change, because Image is what gets sent.
        reply->Pack();
        return test::ScriptedReply::FromRecord(reply->Image());
    });
    {
        // The inner block ends the list and the request before the router and the connection are
        // taken down.
        ListHost host(false);
        requests::C0154Request request;
        (void)request.SetDocumentList("LIB01", {1});
        requests::RequestResult out;
        request.FetchPage(out, 1, 50);
        host.list->SetOwnerData(&request);
        host.list->FillFromOwner();
        // Starts beyond the 50 lines fetched above and moves on by 40, so no pass repeats a range.
        // Fifty passes end at index 2060; the wrap matters only if the iteration count is raised a
        // great deal.
        int index = 100;
        for (auto _ : state) {
            host.list->OnFetchLines(index, false);
            index += 40;
            if (index >= 99960)
                index = 100;
        }
    }
    requests::RunExitCleanups();
    // Teardown runs against the order of creation: router, connection, session.
    router.reset();
    DestroyServerConnection();
    test::EndClientSession();
}
BENCHMARK(BM_FetchFortyLinesOfAHundredThousand)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
