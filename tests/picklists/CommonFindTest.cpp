// The common find: the query and the choice of service as a table, the own library
// without the link check, one hit, several, none, item keys, an over-long query refused,
// an unknown library reported once, and the images.
#include <fstream>

#include "PatronListServer.h"
#include "core/ClientSettings.h"
#include "forms/AUnicodeEdit.h"
#include "picklists/CommonFindDlg.h"
#include "requests/ItemLookupServices.h"
#include "requests/RecordFindServices.h"

namespace picklist_test {
namespace {

using vorla::requests::C0102Record;
using vorla::requests::C0140Record;
using vorla::requests::C0160Record;

// Checks how the common find builds its query, which service it picks and what the dialog does
// with the answer. The query functions are tested directly as a table; the rest goes through
// RunCommonFindDlg. The fixture answers three services from `hits_` and logs each call in `sent_`,
// so a test sets the hits, runs the dialog and compares the log. Because the dialog is modal, its
// script has to be in place before the runner is called. The results stay in the fixture's fields
// for the test to read afterwards.
TEST(CommonFindQuery, QueryAndServiceByTheCodesOfFilledRows) {
    struct Case {
        std::vector<FindRow> rows;
        std::string query;
        bool byKey;
    };
    // Filled rows are joined by "#" and empty ones are left out. Word fields such as WRD and AUT
    // get brackets around their text, while BAR, SICI, BIB and ADM do not. A filled BAR, SICI or
    // ADM row makes it a find by key; BIB does not, and an empty BAR row does not count.
    const Case cases[] = {
        {{{"WRD", "abc"}, {"BAR", "123"}}, "WRD=(abc)#BAR=123", true},
        {{{"WRD", "BAR=1"}, {"BAR", ""}}, "WRD=(BAR=1)", false},  // typed text never switches the service
        {{{"SICI", "x"}}, "SICI=x", true},
        {{{"BIB", "000000012"}}, "BIB=000000012", false},
        {{{"ADM", "5"}, {"TIT", ""}, {"AUT", "Lee"}}, "ADM=5#AUT=(Lee)", true},
        {{{"WRD", ""}}, "", false},
    };
    // The query is printed with a wrong service choice, to tell which row of the table failed.
    for (const Case& c : cases) {
        EXPECT_EQ(BuildFindQuery(c.rows), c.query);
        EXPECT_EQ(FindsByKey(c.rows), c.byKey) << c.query;
    }
}

class CommonFindTest : public PickListFixture {
  protected:
    // Adds a second library to the table the base fixture set up, then installs the answers. The
    // answers read `hits_` when they are called, so a test may change the hits at any time after
    // this.
    void SetUp() override {
        PickListFixture::SetUp();
        // Opened for appending, as truncating the file would lose the library already in it.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Union Catalogue", "BIB01", server.ServerText()) << "\n";
        // The old router is destroyed first; a plain assignment would build the new one while the
        // old one still lives. It is made again here so that it starts with BIB01 already in the
        // library file.
        router.reset();
        router = std::make_unique<vorla::ServiceRouter>();
        // Finds by words, or in the own library. No hits means status 14 with a text, as well as a
        // count of zero.
        Answer<C0140Record>("", [this](const C0140Record& asked, C0140Record& r) {
            sent_.push_back("C0140 " + asked.librarySearched + " " + asked.query);
            r.count = static_cast<long>(hits_.size());
            for (std::size_t i = 0; i < hits_.size(); ++i) r.documentNumbers[i] = hits_[i];
            if (hits_.empty()) {
                r.header.returnStatus = 14;
                r.header.errorText = "nothing found";
            }
        });
        // Finds by key in another library. The linked number is the found one plus 1000, so a test
        // can tell which of the two the dialog returns: a hit of 12 must come back as 1012. Each
        // entry has two item sequences, 10 and 20.
        Answer<C0160Record>("", [this](const C0160Record& asked, C0160Record& r) {
            sent_.push_back("C0160 " + asked.librarySearched + " " + asked.query);
            r.count = static_cast<long>(hits_.size());
            for (std::size_t i = 0; i < hits_.size(); ++i) {
                r.entries[i].foundDocument = hits_[i];
                r.entries[i].linkedDocument = hits_[i] + 1000;
                r.entries[i].itemCount = 2;
                r.entries[i].itemSequences[0] = 10;
                r.entries[i].itemSequences[1] = 20;
            }
        });
        // Logs the confirmation letter and leaves the reply untouched, which lets the link check
        // pass.
        Answer<C0102Record>("", [this](const C0102Record& asked, C0102Record&) {
            sent_.push_back("C0102 " + asked.confirmation);
        });
    }
    // Types the given texts into rows by index, picks a library by its position, presses OK and
    // returns the runner's result: 1 for a record found, 2 when the dialog was left with Escape.
    // `open_` tells whether OK left the dialog standing.
    int Run(std::vector<std::pair<int, std::string>> typed, int libraryIndex, std::string* library = nullptr) {
        ScopedModalScript script;
        script->AnswerMessageBox(cmd::Ok);
        script->OnDialog([&](Dialog& d) {
            // With nothing typed yet, OK has to be disabled.
            EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
            for (auto& [row, text] : typed) {
                auto* u = dynamic_cast<AUnicodeEdit*>(dynamic_cast<ABaseDialog&>(d).GetControl(kCommonFindRowIds[static_cast<std::size_t>(row)].unicode, BDLG_UNICODE_EDIT));
                u->SetText(text);
                // Sends the change message by hand after setting the text, as the dialog would get
                // it from a typing user.
                d.SendCommand(kCommonFindRowIds[static_cast<std::size_t>(row)].unicode, notify::EditChange, u);
            }
            dynamic_cast<ComboBox*>(d.Item(kCommonFindLibraries))->SetCurSel(libraryIndex);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
            PumpWaitingMessages();
            // A dialog still open after OK has been handled must be closed here, or the modal
            // runner would not return.
            open_ = !d.IsEnded();
            if (open_) t::PressKey(vk::Escape);
        });
        // The names are separated by zero bytes. NOLIB is missing from the library table, which
        // causes the one message box that each run with this list counts.
        const char libraries[] = "LIB01\0BIB01\0NOLIB\0";
        // Codes lie in cells of 6 bytes and names in cells of 31, both padded with zeros, so row i
        // starts at 6 * i and 31 * i.
        const char codes[] = "WRD\0\0\0BAR\0\0\0TIT\0\0\0AUT\0\0\0SUB\0\0\0";
        char names[5 * 31] = {};
        const char* shown[] = {"Words", "Barcode", "Title", "Author", "Subject"};
        for (int i = 0; i < 5; ++i) std::snprintf(names + 31 * i, 31, "%s", shown[i]);
        // Filled with -1 so that a key the dialog cleared to 0 differs from one it did not touch.
        keys_.fill(-1);
        const int r = RunCommonFindDlg(nullptr, "LIB01", libraries, 3, 5, codes, names, &record_, keys_.data(),
                                       &keyCount_, library);
        boxes_ = static_cast<int>(script->MessageBoxes().size());
        return r;
    }

    std::vector<long> hits_{12};
    std::vector<std::string> sent_;
    long record_ = 0;
    std::array<long, 100> keys_{};
    int keyCount_ = -1;
    bool open_ = false;
    int boxes_ = 0;
};

// The barcode row is filled, which would make it a find by key elsewhere, yet the own library is
// searched with C0140. The log holds that single call, so no C0102 followed.
TEST_F(CommonFindTest, OwnLibraryFindsInTheCatalogueWithoutTheLinkCheck) {
    EXPECT_EQ(Run({{0, "BAR=9"}, {1, "123"}}, 0), 1);
    EXPECT_EQ(record_, 12);
    EXPECT_EQ(sent_, std::vector<std::string>{"C0140 LIB01 WRD=(BAR=9)#BAR=123"});
    EXPECT_EQ(boxes_, 1);  // the unknown library, once
}

// The key search already brings the linked record and its items, so no C0102 call is made. The
// third key has turned from -1 to 0.
TEST_F(CommonFindTest, AnotherLibraryByKeyGivesTheLinkedRecordAndItsItemKeys) {
    EXPECT_EQ(Run({{1, "123"}}, 1), 1);
    EXPECT_EQ(record_, 1012);
    EXPECT_EQ(keyCount_, 2);
    EXPECT_EQ(keys_[0], 10);
    EXPECT_EQ(keys_[1], 20);
    EXPECT_EQ(keys_[2], 0);  // cleared
    EXPECT_EQ(sent_, std::vector<std::string>{"C0160 BIB01 BAR=123"});
}

// A find by words yields a record of the other library, so C0102 runs after it, first with "N" and
// then with "Y".
TEST_F(CommonFindTest, AnotherLibraryByWordsChecksTheLinks) {
    EXPECT_EQ(Run({{0, "river"}}, 1), 1);
    EXPECT_EQ(sent_, (std::vector<std::string>{"C0140 BIB01 WRD=(river)", "C0102 N", "C0102 Y"}));
}

TEST_F(CommonFindTest, NoHitsAndAnOverLongQueryLeaveTheDialogOpen) {
    hits_.clear();
    EXPECT_EQ(Run({{0, "nothing"}}, 0), 2);
    EXPECT_TRUE(open_);
    // Empties the log and restores the hit, so that an over-long query that did get sent would
    // show up in `sent_` and close the dialog.
    sent_.clear();
    hits_ = {12};
    std::string euros;  // 50 characters of three bytes each
    for (int i = 0; i < 50; ++i) euros += "\xE2\x82\xAC";
    // Four rows of 150 bytes make 600, before codes, brackets and separators. The limit is on
    // bytes: these are just 200 characters. The barcode row, index 1, is left out.
    EXPECT_EQ(Run({{0, euros}, {2, euros}, {3, euros}, {4, euros}}, 0), 2);  // 600 bytes and more
    EXPECT_TRUE(open_);
    EXPECT_EQ(boxes_, 2);  // the unknown library and the refusal
    EXPECT_TRUE(sent_.empty());
}

// "ADM" and "BIB" rows take digits only, in whichever edit the setting shows.
TEST_F(CommonFindTest, RecordNumberRowsTakeDigitsOnlyInBothEditKinds) {
    for (const char* combined : {"N", "Y"}) {
        // Written before the dialog opens. "N" shows the Unicode edits and "Y" the plain ones.
        WriteCommonSetting("Main", "CombinedCharSupported", combined);
        std::vector<std::string> taken;
        ScopedModalScript script;
        script->AnswerMessageBox(cmd::Ok);
        script->OnDialog([&](Dialog& d) {
            auto& dialog = dynamic_cast<ABaseDialog&>(d);
            for (int row = 0; row < 3; ++row) {
                const auto& ids = kCommonFindRowIds[static_cast<std::size_t>(row)];
                if (std::string(combined) == "N") {
                    auto* u = dynamic_cast<AUnicodeEdit*>(dialog.GetControl(ids.unicode, BDLG_UNICODE_EDIT));
                    // Enters a letter between two digits: a number row keeps "12", the title row
                    // "1a2".
                    for (char32_t ch : {U'1', U'a', U'2'}) u->InsertChar(ch);
                    taken.push_back(u->GetText());
                } else {
                    // The plain edit is a system control that filters digits by its style, so the
                    // style bit is checked instead of typed characters.
                    bool number = (d.Item(ids.plain)->Style() & vorla::win::style::EditNumber) != 0;
                    taken.push_back(number ? "digits" : "any");
                }
            }
            t::PressKey(vk::Escape);
        });
        const char libraries[] = "LIB01\0";
        const char codes[] = "ADM\0\0\0BIB\0\0\0TIT\0\0\0";
        char names[3 * 31] = {};
        // The dialog is left with Escape and nothing is read back, so every result pointer may be
        // null.
        RunCommonFindDlg(nullptr, "LIB01", libraries, 1, 3, codes, names, nullptr, nullptr, nullptr, nullptr);
        if (std::string(combined) == "N")
            EXPECT_EQ(taken, (std::vector<std::string>{"12", "12", "1a2"}));
        else
            EXPECT_EQ(taken, (std::vector<std::string>{"digits", "digits", "any"}));
    }
}

// What the user types first goes into the first search field (not the library list) and
// enables OK, in either edit kind.
TEST_F(CommonFindTest, TypingAtOnceFillsTheFirstSearchFieldAndEnablesOk) {
    for (const char* combined : {"N", "Y"}) {
        WriteCommonSetting("Main", "CombinedCharSupported", combined);
        int focused = 0;
        bool ok = false;
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            vorla::win::Window* focus = vorla::win::Window::Focus();
            // Zero stands for no focus, which matches neither edit's id and fails the comparison
            // below.
            focused = focus != nullptr ? focus->Id() : 0;
            if (focus != nullptr)
                for (char ch : std::string("rivers")) focus->Send(vorla::win::msg::Char, static_cast<unsigned char>(ch), 0);
            // The letters went to whichever window had the focus, with no change message sent by
            // hand. OK is enabled only if they reached a search field.
            ok = d.Item(cmd::Ok)->IsEnabled();
            t::PressKey(vk::Escape);
        });
        const char libraries[] = "LIB01\0BIB01\0";
        const char codes[] = "WRD\0\0\0BAR\0\0\0";
        char names[2 * 31] = {};
        RunCommonFindDlg(nullptr, "LIB01", libraries, 2, 2, codes, names, nullptr, nullptr, nullptr, nullptr);
        const auto& first = kCommonFindRowIds[0];
        EXPECT_EQ(focused, std::string(combined) == "Y" ? first.plain : first.unicode) << combined;
        EXPECT_TRUE(ok) << combined;
    }
    WriteCommonSetting("Main", "CombinedCharSupported", "N");
}

class CommonFindSnapshots : public CommonFindTest {
  protected:
    // Takes the image inside the script, while the dialog is on screen, then closes it with
    // Escape.
    void ShootAll(const std::string& suffix) {
        ScopedModalScript script;
        script->AnswerMessageBox(cmd::Ok);
        script->OnDialog([&](Dialog& d) {
            Shoot(d, "CommonFind" + suffix);
            t::PressKey(vk::Escape);
        });
        const char libraries[] = "LIB01\0BIB01\0";
        const char codes[] = "WRD\0\0\0BAR\0\0\0";
        char names[2 * 31] = {};
        std::snprintf(names, 31, "Words");
        std::snprintf(names + 31, 31, "Barcode");
        RunCommonFindDlg(nullptr, "LIB01", libraries, 2, 2, codes, names, nullptr, nullptr, nullptr, nullptr);
    }
};

TEST_F(CommonFindSnapshots, LeftToRightSmoke) {
    ShootAll("");
}

TEST_F(CommonFindSnapshots, RightToLeftSmoke) {
    // Switched before the dialog is created, so that it is laid out from right to left from the
    // start.
    RightToLeft();
    ShootAll("_rtl");
}

}  // namespace
}  // namespace picklist_test
