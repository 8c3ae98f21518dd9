/*
 * Sets up a circulation frame on which tests can return items and then read back what the desk
 * did. SetUp() replaces printing, tagging and sound with recorders and scripts the item look-up; a
 * test queues the server's answers, opens the return tab and calls Return(). The recorders append
 * to two lists, one for outputs and one for sounds, which tests search or compare for order. The
 * hooks point into the fixture, so TearDown() removes them before the frame's own clean-up.
 */
#pragma once
// The return desk headless: the circulation frame with the return desk's forms, the
// stand-in server answering the item look-up, the desk's printouts, tags and sounds
// recorded in order, and the message boxes read back by their texts.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/ReturnSession.h"
#include "pelvo/desk/ReturnUserInfo.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "requests/SessionServices.h"

namespace return_test {

using namespace vorla::pelvo;
namespace win = vorla::win;

// One condition of a return reply. The defaults let a test give just the name, which yields an
// empty text and the flag Y. The pointers are read when the reply is built, so literals are
// enough.
struct Cond {
    const char* name;
    const char* text = "";
    const char* flag = "Y";
};

class ReturnDeskFixture : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterReturnDeskViews();
        // Each recorder puts its own word in front, so a single list keeps the order across
        // devices: loading the parameters must show up before the print that uses them.
        hooks_.loadPrintout = [this](std::string_view name) { outputs_.push_back("params " + std::string(name)); };
        hooks_.printFile = [this](const std::string&, const std::string& file) { outputs_.push_back("print " + file); };
        hooks_.rfid = [this](long, long, int op) {
            outputs_.push_back("rfid " + std::to_string(op));
            return 0;
        };
        hooks_.magnetic = [this](std::string_view s) { outputs_.push_back("magnetic " + std::string(s)); };
        hooks_.magneticPort = true;
        // The address of a member is handed over, so the hooks stay valid only as long as this
        // fixture and must be taken back in TearDown().
        SetDeskOutputHooks(&hooks_);
        DeskSettings::SetSoundPlayer([this](const SoundSlot& slot) {
            sounds_.push_back(slot.eventName);
            return 1;
        });
        // All twelve events get a line of the same form, such as ReturnError=Y,S,BEEP, so that
        // tests can tell them apart by the recorded event name alone.
        std::string sounds = "[ErrorAction]\n";
        for (const char* e : {"ReturnError", "ReturnSuccess", "ClaimReturn", "LostReturn", "LostWaived",
                              "ItemTransfer", "ReturnDenied", "OnHoldReturn", "MaintenanceNeeded1",
                              "MaintenanceNeeded2", "RemoteReturn", "ReturnNorrelLend"})
            sounds += std::string(e) + "=Y,S,BEEP\n";
        Settings(sounds);
        ItemReply("LIB01");
    }
    void TearDown() override {
        SetDeskOutputHooks(nullptr);
        DeskSettings::SetSoundPlayer(nullptr);
        PelvoFrameFixture::TearDown();
    }

    // pelvo.ini: the logs and the override time, the sounds and what the tests add
    // (each section once).
    void Settings(const std::string& extra) {
        // Additions pile up and the file is written anew from all of them, so a later call keeps
        // the sounds set in SetUp(). Text without a heading of its own falls into the section that
        // was added last.
        extra_ += extra;
        WriteProgram("pelvo.ini", "[Return]\nLogSize=400\nDateOverrideActive=5\n" + extra_);
    }

    void ItemReply(const std::string& library) {
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "N"; });
        // Both look-ups, by barcode and by the other sub-function, describe the same item, so a
        // test gets equal data whichever one the desk sends.
        for (const char* sub : {"BY-BARCODE", "CIC"})
            Reply<C0461Record>(sub, [library](C0461Record& r) {
                r.barcode = "BC-1";
                r.documentNumber = 5;
                r.itemSequence = 10;
                r.loanStatus = "Y";
                r.displayText = "A book on circulation";
                r.libraries[0] = library;
            });
    }

    static vorla::test::ScriptedReply ReturnReply(const std::vector<Cond>& conditions, const std::string& sub = "LIB01",
                                                  int status = 0) {
        C0442Record r;
        r.Clear();
        r.subLibrary = sub;
        r.itemBarcode = "BC-1";
        r.conditionCount = static_cast<long>(conditions.size());
        // The count is the length of the list, and entries are filled from index 0 without a gap.
        // The list must not be longer than the record's conditions array.
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            r.conditions[i].flag = conditions[i].flag;
            r.conditions[i].name = conditions[i].name;
            r.conditions[i].text = conditions[i].text;
        }
        r.patronId = "P000000001";
        r.patronKey = "KEY000000001";
        r.patronField10 = "Ms";
        r.patronField100 = "Ada Reader";
        r.documentNumber = 5;
        r.itemSequence = 10;
        // The third number, 20261215, is the day that the display text below prints as due
        // 15.12.2026; change them together.
        r.dates = {20261201, 1200, 20261215, 1800};
        r.patronCode = "LIB01";
        r.displayText = "##LABEL Return##<h3>A book on circulation</h3><p>Returned, due 15.12.2026</p>";
        // A refused reply keeps its patron and item data and gains a status and an error text.
        // This has to come before Pack() to reach the image.
        if (status != 0) {
            r.header.returnStatus = status;
            r.header.errorText = "refused";
        }
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    }
    // Needs to be called before the matching Return(); several calls serve several returns in the
    // same order.
    void QueueReturn(const std::vector<Cond>& conditions, const std::string& sub = "LIB01", int status = 0) {
        server_->QueueReply("C0442", "RET-PELVO", ReturnReply(conditions, sub, status));
    }
    void Holds(bool holds, bool photocopies) {
        Reply<C0412Record>("", [=](C0412Record& r) {
            r.holdsWaiting = holds ? "Y" : "N";
            r.photocopiesWaiting = photocopies ? "Y" : "N";
        });
    }

    // False means that the frame did not start or that the tab has no return session, so a test
    // can assert on this one call before it uses Session().
    bool StartOnReturnTab() {
        if (!StartFrame())
            return false;
        frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 1);
        return Session() != nullptr;
    }
    // The right-to-left language (the second of conv_lng.dat) reads the English tables.
    void RightToLeft() {
        // Files already present for the language are kept, and the English ones fill the gaps.
        for (const char* program : {"vorlacom", "pelvo"}) {
            const auto tab = root_ / program / "tab";
            std::filesystem::copy(tab / "eng", tab / "ara",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing);
        }
        // Languages count from 0 here, so 1 is the second; R gives the direction.
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    }
    ReturnSession* Session() { return frame_->ReturnPages().ViewAs<ReturnSession>("ReturnSession"); }
    ReturnUserInfo* Panel() { return frame_->ReturnPages().ViewAs<ReturnUserInfo>("ReturnUserInfo"); }
    DeskSettings& Desk() { return *GetDeskSettings(); }

    // Puts the barcode in the field and calls the handler directly, without key events. The reply
    // must be queued by then.
    void Return(const std::string& barcode = "BC-1") {
        frame_->GetItemBar()->Edit()->SetText(barcode);
        frame_->OnItemEntered();
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& b : script_->MessageBoxes()) out.push_back(b.text);
        return out;
    }
    // Finds part of a text in any box since the test began, so a box from an earlier return still
    // matches.
    bool Shown(const std::string& part) {
        for (const std::string& t : Boxes())
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Compares whole entries, unlike Shown(): "rfid 1" does not match "rfid 12". For the order of
    // outputs, look at outputs_ itself.
    bool Output(const std::string& what) const {
        return std::find(outputs_.begin(), outputs_.end(), what) != outputs_.end();
    }
    bool Sound(const std::string& what) const { return std::find(sounds_.begin(), sounds_.end(), what) != sounds_.end(); }
    // The log is read again before counting, so entries written since the last load are included.
    int ReturnLogCount() {
        Desk().ReloadReturnLog();
        return Desk().Returns().Count();
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
    std::vector<std::string> sounds_;
    std::string extra_;
};

}  // namespace return_test
