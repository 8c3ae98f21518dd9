/*
 * Drives the circulation desk with window messages and checks the outcome in the controls, in the
 * server's request log and in the recorded printouts. SetUp starts the frame, sets the desk's
 * current context and scripts standard replies; a test then scripts the list it needs with
 * ItemPhotos, PatronPhotos or PatronHistory before the refresh that should show it. The key
 * functions write the fixed-width digits that a page parses from the chosen line and sends back in
 * its next request. CountSub and SentOne search the whole request log, so a test takes a count
 * before an action and compares afterwards.
 */
#pragma once
// The circulation frame headless with the photocopy and title-request pages registered,
// library LIB01, item 1001/1 and patron P0001 current, the stand-in server answering
// the photocopy services with one request, and the desk's printouts recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "circulation/HoldServices.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoServices.h"
#include "pelvo/requests/PhotoTextServices.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "requests/ItemLookupServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::test::photo {

// A list line as the server sends it: one shown column, then the line's key.
inline std::string Line(const std::string& shown, const std::string& key) {
    // The four-digit length covers the 13 characters of this head plus the shown text, but neither
    // "001L" nor the key. "a request" has 9 characters, so its line starts "001L0022070L00000a
    // request" and the key follows beyond the counted length.
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
// Nine digits and four: (13, 2) gives "0000000130002", which ParseItemPhotoKey reads back.
inline std::string PhotoItemKey(long number, long sequence) {
    char key[24];
    std::snprintf(key, sizeof key, "%09ld%04ld", number, sequence);
    return key;
}
// Widths 9, 4, 6 and 9, 28 digits together: (21, 1) gives "0000000210001000001000000000". A zero
// history part marks the keys of active requests.
inline std::string PhotoPatronKey(long number, long sequence, long item = 1, long history = 0) {
    char key[40];
    std::snprintf(key, sizeof key, "%09ld%04ld%06ld%09ld", number, sequence, item, history);
    return key;
}

class PhotoFixture : public PelvoFrameFixture {
  protected:
    using RequestResult = vorla::requests::RequestResult;

    void SetUp() override {
        PelvoFrameFixture::SetUp();
        vorla::pelvo::RegisterPelvoProgram();
        vorla::pelvo::RegisterPatronRecords();
        vorla::pelvo::RegisterHolds();
        ASSERT_TRUE(StartFrame());
        vorla::pelvo::CirculationContext& c = *vorla::pelvo::GetCirculationContext();
        c.libraryCode = "LIB01";
        c.documentNumber = 1001;
        c.itemSequence = 1;
        c.itemBarcode = "B1";
        c.patronId = "P0001";
        hooks_.printFile = [this](const std::string& library, const std::string& file) {
            outputs_.push_back("print:" + library + ":" + file);
        };
        hooks_.loadPrintout = [this](std::string_view name) { outputs_.push_back("params:" + std::string(name)); };
        // The hooks are handed over by address, so a member that a test replaces later takes
        // effect at once. TearDown withdraws the address before hooks_ is destroyed.
        vorla::pelvo::SetDeskOutputHooks(&hooks_);
        Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record& r) { r.patronId = "P0001"; });
        Reply<vorla::pelvo::C0410Record>("", [](vorla::pelvo::C0410Record& r) {
            r.patronId = "P0001";
            r.text100 = "Ann Reader";
            r.text200 = "Rivers of the North (B1)";
        });
        // These values are set whatever key was asked for, which is why the tests that check the
        // detail form list request 13/2.
        Reply<vorla::pelvo::C0422Record>("GET", [](vorla::pelvo::C0422Record& r) {
            r.requestNumber = 13;
            r.requestSequence = 2;
            r.texts.title = "Rivers of the North";
            r.texts.pages = "1-10";
            r.pickupLocation = "MAIN";
            r.charge = "A";
            r.photoStatus = "N";
            r.printStatus = "N";
            r.pickupCode.code1 = "LIB01";
        });
        Answer422("REPLACE");
        Answer422("DELETE");
        Reply<vorla::pelvo::C0420Record>("", [](vorla::pelvo::C0420Record& r) {
            r.patronId = "P0001";
            r.patronName = "Ann Reader";
            r.pickupLocation = "MAIN";
            r.charge = "A";
            r.pickupFilter1 = "LIB01";
        });
    }
    void TearDown() override { vorla::pelvo::SetDeskOutputHooks(nullptr); }

    // The request as sent comes back.
    void Answer422(const std::string& sub) {
        // Unpack fills the fields from the sent image and Pack writes them back with status 0;
        // without Pack the image would still be the request as it came.
        server_->SetReplyMaker("C0422", sub, [](const std::string& request) {
            vorla::pelvo::C0422Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // The reply holds two lists in one text, split by their counts. The first is just the line
    // "none"; the second counts its heading too, so three keys give secondCount 4 and no keys give
    // 1, which the page shows as an empty list.
    void ItemPhotos(const std::vector<std::string>& keys) {
        std::vector<std::string> lines{Line("Patron", "")};
        for (const std::string& key : keys) lines.push_back(Line("a request", key));
        Reply<vorla::pelvo::C0416Record>("", [lines](vorla::pelvo::C0416Record& r) {
            r.firstCount = 1;
            r.secondCount = static_cast<long>(lines.size());
            r.lines = Entries(std::vector<std::string>{"none"}) + Entries(lines);
        });
    }
    // The patron's active requests: `count` lines from request `first` on, `more` announced,
    // the line the server names as `position`.
    void PatronPhotos(int count, bool more = false, long position = 0, long first = 21) {
        // Line i carries request first + i, so 500 lines from 21 end at 520. The position counts
        // from 1 without the heading: 2 means list index 1.
        std::vector<std::string> lines{Line("Title", "")};
        for (int i = 0; i < count; ++i) lines.push_back(Line("a request", PhotoPatronKey(first + i, 1, 1)));
        Reply<vorla::pelvo::C0409Record>("LIST", [lines, more, position](vorla::pelvo::C0409Record& r) {
            r.lineCount = static_cast<long>(lines.size());
            r.lines = Entries(lines);
            r.moreFlag = more ? "Y" : "N";
            r.selectedPosition = position;
        });
    }
    // History numbers start at 900, which tells these keys from the active ones with their zero.
    void PatronHistory(int count) {
        std::vector<std::string> lines{Line("Title", "")};
        for (int i = 0; i < count; ++i) lines.push_back(Line("an old request", PhotoPatronKey(31 + i, 1, 1, 900 + i)));
        Reply<vorla::pelvo::C0483Record>("LIST", [lines](vorla::pelvo::C0483Record& r) {
            r.lineCount = static_cast<long>(lines.size());
            r.lines = Entries(lines);
            r.moreFlag = "N";
        });
    }
    void SortTypes() {
        // The asking record is unpacked and filled, so its other fields go back as sent. The third
        // text of an entry, such as DATE, is what the patron's page sends as its sort code.
        server_->SetReplyMaker("C0104", "TEXT", [](const std::string& request) {
            vorla::requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            FillCodeList(r, {{"01", "By date", "DATE"}, {"02", "By title", "TITLE"}});
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // The message goes to the form and not to the button, so a disabled button does not stop it;
    // the form has to check for itself.
    static void Click(vorla::win::Window& form, int id) {
        form.Send(vorla::win::msg::Command, vorla::win::MakeWParam(id, vorla::win::notify::Clicked), 0);
    }
    static void Select(vorla::win::Window& form, AListBox& list, int id, int line) {
        list.SetCurSel(line);
        form.Send(vorla::win::msg::Command, vorla::win::MakeWParam(id, vorla::win::notify::ListSelChange), 0);
    }
    static void Type(vorla::win::Dialog& d, int id, const std::string& text) {
        d.Item(id)->SetText(text);
        d.Send(vorla::win::msg::Command, vorla::win::MakeWParam(id, vorla::win::notify::EditChange), 0);
    }
    static void Enter(vorla::win::Dialog& d, int id) {
        d.Send(vorla::win::msg::Command, vorla::win::MakeWParam(id, 1135), 0);
    }
    int CountSub(const std::string& code, const std::string& sub) const {
        int n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == code && request.subFunction == sub ? 1 : 0;
        return n;
    }

    // The last request of a service with this sub-function (blank when none).
    template <class R>
    std::unique_ptr<R> SentOne(const std::string& code, const std::string& sub) const {
        // Starting from a cleared record gives the blank result. The loop does not stop at a
        // match, so a later one overwrites an earlier one.
        auto r = std::make_unique<R>();
        r->Clear();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && request.subFunction == sub) {
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }

    vorla::pelvo::DeskOutputHooks hooks_;
    // Kept in order of arrival as "print:library:file" and "params:name", so back() is the latest
    // output.
    std::vector<std::string> outputs_;
};

}  // namespace vorla::test::photo
