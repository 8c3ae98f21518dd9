// A library of 2,000 tables from the C1401 list text to a filled file list (goal: under
// 100 ms): the list cut into entries, the navigator's directories built and the rows of
// one directory written into the list control.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/ClientSettings.h"
#include "platform/win/Application.h"
#include "platform/win/ExtraControls.h"
#include "support/TempDir.h"
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace {

using namespace vorlaadm::tables;

// Makes the list text of 2,000 invented tables once, then times its way through the shared
// request, the navigator's model and a six-column list control. ListText joins entries of
// fixed-width fields, which Pad fills with blanks or cuts to size, so that each field keeps its
// offset. Every timed pass starts with a new model, a new request and an empty list.
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string ListText(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The fields before the description take 200 characters. Every seventh table, from 0 on,
        // carries "Y" as its lock state.
        const std::string body = "LIB01" + Pad("tab", 20) + Pad("table_" + std::to_string(i), 100) +
                                 "20240315" + "120000" + "000001234" + (i % 7 == 0 ? "Y" : "N") +
                                 Pad("20240315130000 CLERK", 50) + " " + "Description of table " + std::to_string(i);
        char digits[8];
        // The length counts its own four digits: entry 0 has 200 + 22 characters of body, so its
        // prefix is "0226".
        std::snprintf(digits, sizeof digits, "%04zu", body.size() + 4);
        text += digits + body;
    }
    return text;
}

void BM_TwoThousandTablesToAFilledList(benchmark::State& state) {
    vorla::win::EnsureApplication();
    vorla::test::TempDir dir;
    SetProfileDirectory(dir.path().string());
    SetProfileName("default");
    const std::string text = ListText(2000);
    vorla::win::ReportList list;
    list.Create("reportlist", "", vorla::win::style::Child | vorla::win::style::ReportView, {0, 0, 600, 400}, nullptr, 1);
    for (int c = 0; c < 6; ++c)
        list.InsertColumn(c, "c", 80);
    for (auto _ : state) {
        TablesNavigatorModel model;
        // The library bears the same code, "LIB01", as the entries in the text.
        model.Libraries().push_back(NavLibrary{"LIB01", "Main", {}, false});
        // A fresh list each time (ParseList adds to what the request holds).
        vorla::requests::C1401Request::DestroyInstance();
        auto& request = vorla::requests::C1401Request::Instance();
        request.ParseList(text);
        model.FillLibraryFromList(0);
        const NavDirectory& d = model.Libraries()[0].directories[0];
        // Without this, each pass would add another 2,000 rows and later passes would time a
        // longer list.
        list.DeleteAllItems();
        for (int i = 0; i < static_cast<int>(d.files.size()); ++i) {
            const NavFileEntry& e = d.files[static_cast<std::size_t>(i)];
            list.InsertItem(i, e.fileName);
            list.SetItemText(i, 1, e.description);
            list.SetItemText(i, 2, e.serverDate + " " + e.serverTime);
            list.SetItemText(i, 3, e.size);
            list.SetItemText(i, 4, e.lockedBy);
            list.SetItemText(i, 5, e.localTime);
        }
        // Using the count keeps the compiler from dropping work whose result nobody reads.
        benchmark::DoNotOptimize(list.GetItemCount());
    }
    SetProfileDirectory("");
}
BENCHMARK(BM_TwoThousandTablesToAFilledList)->Unit(benchmark::kMillisecond);

}  // namespace
