// Inventory marking against the stand-in server: the parameters kept only once
// the server accepts them, the counts of the marking, blank barcodes never sent,
// a refused permission opening nothing, and the report only when asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/records/items/InventoryDialogs.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include <cstdlib>
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "support/StandInServiceFixture.h"
#include "tests/catalog/CatalogStandInFixture.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;

// Each test starts with answers for COUNT and SINGLE in place. A test that needs another outcome
// sets its own Reply or Status for the same call, and the later one counts: the refused SINGLE
// below replaces the one from SetUp.
class InventoryTest : public CatalogStandInFixture {
  protected:
    void SetUp() override {
        CatalogStandInFixture::SetUp();
        // The counts behind the numbers in the marking tests: 10 in total and 3 already found
        // leave 10 - 3 = 7 to process.
        Reply<C0914Record>("COUNT", [](C0914Record& r) {
            r.firstCount = 10;
            r.secondCount = 3;
        });
        // The text the marking shows in a message box when wantPopup is "Y".
        Reply<C0914Record>("SINGLE", [](C0914Record& r) { r.singleAnswer = "On the wrong shelf"; });
    }
    // The default handed over is empty, so a key that was never written cannot pass for "N" or for
    // a report number.
    std::string Stored(const char* key) {
        std::string value;
        ReadProgramGuiSysSetting("Inventory", key, "", value, 30, 1, 0);
        return value;
    }
    // Counts what has been sent since the start of the test, not since the last dialog, so an
    // expectation has to allow for earlier dialogs.
    std::size_t Calls(const char* sub) { return SentOf<C0914Record>("C0914", sub).size(); }

    // A handler given to OnDialog runs inside the next DoModal, so it is set before that call and
    // has to end the dialog itself.
    win::ScopedModalScript script;
};

TEST_F(InventoryTest, TheParametersAreKeptOnlyWhenTheServerTakesThem) {
    // An old number is stored first, so that "kept as it was" can be told from "never written".
    WriteProgramGuiSysSetting("Inventory", "CurrShelfReportNum", "R-OLD");
    Status("C0914", "CHECK", 14, "No such shelf report");
    InventoryValues values;
    values.admLibrary = "LIB01";
    bool stayed = false;
    script->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.ItemText(InventoryMarkParamsDialog::kShelfReport), "R-OLD");
        d.SetItemText(InventoryMarkParamsDialog::kShelfReport, "R-NEW");
        dynamic_cast<win::Button*>(d.Item(InventoryMarkParamsDialog::kPopup))->SetCheck(1);
        d.SendCommand(win::cmd::Ok, 0, nullptr);
        // Read between OK and Cancel, while the dialog still runs: the refused check must leave
        // the window up with its entries. The Cancel that follows is what lets DoModal return.
        stayed = d.IsWindow() && d.IsVisible();
        d.SendCommand(win::cmd::Cancel, 0, nullptr);
    });
    {
        // The block destroys the first dialog before the second one is made on the same values.
        InventoryMarkParamsDialog params(nullptr, values);
        EXPECT_EQ(params.DoModal(), win::cmd::Cancel);
    }
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Stored("CurrShelfReportNum"), "R-OLD");
    ASSERT_EQ(Calls("CHECK"), 1u);
    // The number sent is the typed one, although the stored one is still R-OLD: the check comes
    // before anything is written.
    EXPECT_EQ(SentOf<C0914Record>("C0914", "CHECK").back()->shelfReport, "R-NEW");

    // A reply that changes nothing takes the place of the refusal, so the same entries now pass
    // and OK closes the dialog without a Cancel.
    Reply<C0914Record>("CHECK", [](C0914Record&) {});
    script->OnDialog([&](win::Dialog& d) {
        d.SetItemText(InventoryMarkParamsDialog::kShelfReport, "R-NEW");
        dynamic_cast<win::Button*>(d.Item(InventoryMarkParamsDialog::kPopup))->SetCheck(1);
        d.SendCommand(win::cmd::Ok, 0, nullptr);
    });
    InventoryMarkParamsDialog params(nullptr, values);
    EXPECT_EQ(params.DoModal(), win::cmd::Ok);
    EXPECT_EQ(Stored("CurrShelfReportNum"), "R-NEW");
    EXPECT_EQ(Stored("CurrWantPopup"), "Y");
    // The handler never touches the report choice, and that is stored as a plain "N" rather than
    // left out.
    EXPECT_EQ(Stored("CurrWantReport"), "N");
    // The accepted number also goes back into the caller's values, which the dialog holds on to
    // beyond its constructor.
    EXPECT_EQ(values.shelfReport, "R-NEW");
}

TEST_F(InventoryTest, MarkingCountsEveryAcceptedBarcode) {
    InventoryValues values;
    values.admLibrary = "LIB01";
    values.wantPopup = "Y";
    values.wantReport = "N";
    // No count can be -1, so a handler that never ran fails the expectations below.
    long found = -1, toProcess = -1;
    bool okWithBlanks = true;
    script->OnDialog([&](win::Dialog& d) {
        auto& marking = dynamic_cast<InventoryMarkingDialog&>(d);
        EXPECT_EQ(d.ItemText(InventoryMarkingDialog::kTotal), "10");
        EXPECT_EQ(d.ItemText(InventoryMarkingDialog::kToProcess), "7");
        d.SetItemText(InventoryMarkingDialog::kBarcode, "   ");
        // Called by hand after SetItemText, so that the state of OK follows the new text whether
        // or not setting the text notifies the dialog.
        marking.OnBarcodeChanged();
        okWithBlanks = d.Item(win::cmd::Ok)->IsEnabled();
        // The command goes straight to the dialog, past the disabled button. Disabling OK is
        // therefore not enough: the OK handler has to turn blanks away as well.
        d.SendCommand(win::cmd::Ok, 0, nullptr);  // blanks never reach the server
        d.SetItemText(InventoryMarkingDialog::kBarcode, "B1001");
        marking.OnBarcodeChanged();
        d.SendCommand(win::cmd::Ok, 0, nullptr);
        // One accepted barcode moves both counts by one: found goes from 3 to 4 and still to
        // process from 7 to 6.
        found = marking.Found();
        toProcess = marking.ToProcess();
        d.SendCommand(win::cmd::Cancel, 0, nullptr);
    });
    InventoryMarkingDialog marking(nullptr, values);
    marking.DoModal();
    EXPECT_FALSE(okWithBlanks);
    EXPECT_EQ(found, 4);
    EXPECT_EQ(toProcess, 6);
    // OK was sent twice but only one call went out, the one for B1001.
    ASSERT_EQ(Calls("SINGLE"), 1u);
    EXPECT_EQ(SentOf<C0914Record>("C0914", "SINGLE")[0]->barcode, "B1001");
    // The server's text shown as asked; closing without the report prints nothing.
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_EQ(script->MessageBoxes()[0].text, "On the wrong shelf");
    EXPECT_EQ(Calls("PRINT"), 0u);
}

// The barcode edit completes a scanned barcode by the marking's own auto-input
// settings, for the administrative library.
TEST_F(InventoryTest, TheBarcodeTakesTheMarkingsAutoInput) {
    // Written before the dialog is made, under the section that belongs to the marking's barcode
    // alone.
    WriteCommonSetting("AutoInputInventoryMarkingItemBarcode", "AutoInputMethod", "1");
    InventoryValues values;
    values.admLibrary = "LIB01";
    int method = -1;
    script->OnDialog([&](win::Dialog& d) {
        // If the control were not a VorlaEdit the cast would give null and method would stay -1,
        // which fails the test instead of crashing it.
        if (auto* edit = dynamic_cast<VorlaEdit*>(d.Item(InventoryMarkingDialog::kBarcode)))
            method = edit->GetAutoInputState();
        d.SendCommand(win::cmd::Cancel, 0, nullptr);
    });
    InventoryMarkingDialog marking(nullptr, values);
    marking.DoModal();
    EXPECT_EQ(method, 1);
}

// A scanner ends each barcode with Enter: the barcode edit marks it as OK does, and the
// edit is empty again for the next one.
TEST_F(InventoryTest, EnterInTheBarcodeMarksTheItem) {
    InventoryValues values;
    values.admLibrary = "LIB01";
    long found = -1;
    std::string left;
    script->OnDialog([&](win::Dialog& d) {
        auto& marking = dynamic_cast<InventoryMarkingDialog&>(d);
        // The typed keys go to the window with the focus, so the edit needs it before the first
        // character.
        d.Item(InventoryMarkingDialog::kBarcode)->SetFocus();
        win::testing::TypeText("B2002");
        win::testing::PressKey(win::vk::Return);
        // Lets messages still waiting after the keys be handled before the count and the text are
        // read.
        win::PumpWaitingMessages();
        found = marking.Found();
        left = d.ItemText(InventoryMarkingDialog::kBarcode);
        d.SendCommand(win::cmd::Cancel, 0, nullptr);
    });
    InventoryMarkingDialog marking(nullptr, values);
    marking.DoModal();
    ASSERT_EQ(Calls("SINGLE"), 1u);
    EXPECT_EQ(SentOf<C0914Record>("C0914", "SINGLE")[0]->barcode, "B2002");
    EXPECT_EQ(found, 4);
    EXPECT_EQ(left, "");
}

TEST_F(InventoryTest, ARefusedBarcodeKeepsTheCountsAndARefusedPermissionOpensNothing) {
    // A refusal for the barcode itself: found stays at the 3 that COUNT gave, and B9 stays in the
    // edit, where an accepted barcode would have been cleared.
    Status("C0914", "SINGLE", 14, "Not on this shelf");
    InventoryValues values;
    values.admLibrary = "LIB01";
    values.wantPopup = "N";
    long found = -1;
    script->OnDialog([&](win::Dialog& d) {
        d.SetItemText(InventoryMarkingDialog::kBarcode, "B9");
        dynamic_cast<InventoryMarkingDialog&>(d).OnBarcodeChanged();
        d.SendCommand(win::cmd::Ok, 0, nullptr);
        found = dynamic_cast<InventoryMarkingDialog&>(d).Found();
        EXPECT_EQ(d.ItemText(InventoryMarkingDialog::kBarcode), "B9");
        d.SendCommand(win::cmd::Cancel, 0, nullptr);
    });
    InventoryMarkingDialog marking(nullptr, values);
    marking.DoModal();
    EXPECT_EQ(found, 3);

    Status("C0914", "PERMISSION", 14, "Not allowed");
    // The marking dialog above has already been counted, so the number is compared with its value
    // from here and not with zero.
    const int before = script->DialogsRun();
    RunInventoryMarking(nullptr, "LIB01");
    EXPECT_EQ(script->DialogsRun(), before);
    // The permission is asked for first; once it is refused, the parameters dialog and its CHECK
    // are never reached.
    EXPECT_EQ(Calls("CHECK"), 0u);
}

TEST_F(InventoryTest, TheDialogsInBothDirections) {
    LanguageList languages;
    // The list is registered by address and lives on this stack, so it has to be taken out again
    // at the end of the test.
    languages.Load();
    SetLanguageList(&languages);
    const char* snapshots = std::getenv("VORLA_CATALOG_SNAPSHOTS");
    const fs::path shots = snapshots != nullptr ? fs::path(snapshots) : dir.path();
    InventoryValues values;
    values.admLibrary = "LIB01";
    // Left to right comes first because the switch of language inside the loop is not undone.
    for (const char* suffix : {"-ltr.png", "-rtl.png"}) {
        if (std::string(suffix) == "-rtl.png") {
            // The Arabic tables are filled from the English ones before the language is selected.
            // Files already in the "ara" folder are kept, since skip_existing copies only the
            // missing ones.
            for (const char* program : {"vorlacom", "catalog"})
                fs::copy(dir.path() / "root" / program / "tab" / "eng", dir.path() / "root" / program / "tab" / "ara",
                         fs::copy_options::recursive | fs::copy_options::skip_existing);
            languages.SelectLanguage(1);
        }
        for (const char* name : {"catalog-inventory-params", "catalog-inventory-marking"}) {
            // One handler for the one dialog run in this pass; it takes the picture while the
            // window is up and then cancels.
            script->OnDialog([&](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(d, (shots / (std::string(name) + suffix)).string()));
                d.SendCommand(win::cmd::Cancel, 0, nullptr);
            });
            if (std::string(name) == "catalog-inventory-params")
                InventoryMarkParamsDialog(nullptr, values).DoModal();
            else
                InventoryMarkingDialog(nullptr, values).DoModal();
        }
    }
    SetLanguageList(nullptr);
}

}  // namespace
}  // namespace vorla::catalog::test
