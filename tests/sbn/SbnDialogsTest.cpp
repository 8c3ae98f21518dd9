// What the four dialogs share: their templates hold every control they register, a run
// over random values gives well-formed requests of at most 2,000 bytes or a refusal, and
// snapshots in both reading directions (to VORLA_SBN_SNAPSHOTS when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

#include "SbnFixture.h"
#include "sbn/AdvSearchSbnAut.h"
#include "sbn/AdvSearchSbnProp.h"
#include "sbn/AdvancedSearch.h"
#include "sbn/AdvancedSearchLoc.h"
#include "sbn/SbnLocateRequest.h"

using namespace vorla::win;
using vorla::sbn::FieldKind;
using vorla::sbn::SbnField;

namespace {

// One row per dialog, which lets every test below loop over the four dialogs with the same code.
// `make` builds the object without running it, for looking at its registered controls, while `run`
// goes through the modal entry point that fills the request and summary buffers. `fields` is a
// view that owns nothing, so the field table behind it must outlive the row.
struct DialogKind {
    const char* name;
    int templateId;
    std::function<std::unique_ptr<ABaseDialog>()> make;
    std::span<const SbnField> fields;
    int (*run)(Window*, const char*, char*, char*);
};

// The names are keys as well as labels: the random test compares with "locate", and the snapshot
// test finds its dialogs by them. A name changed here must be changed there too, or the snapshot
// loop passes over that dialog without failing.
std::vector<DialogKind> Kinds() {
    return {
        {"proposals", 4125, [] { return std::make_unique<AdvSearchSbnProp>(nullptr, "LIB01"); }, AdvSearchSbnProp::Fields(),
         RunSbnProposalDialog},
        {"authorities", 4120, [] { return std::make_unique<AdvSearchSbnAut>(nullptr, "LIB01"); }, AdvSearchSbnAut::Fields(),
         RunSbnAuthorityDialog},
        {"locate", 4124, [] { return std::make_unique<AdvancedSearchLoc>(nullptr, "LIB01"); }, AdvancedSearchLoc::Fields(),
         RunSbnLocateDialog},
        {"documents", 4102, [] { return std::make_unique<AdvancedSearch>(nullptr, "LIB01"); }, AdvancedSearch::Fields(),
         RunSbnSearchDialog},
    };
}

class SbnDialogsTest : public sbntest::SbnFixture {
  protected:
    // Fields without a code table have a null `table` and are passed over. The lists only have to
    // be in place before a dialog opens, because the server's reply looks them up at each request.
    void SetUp() override {
        SbnFixture::SetUp();
        // Every code table offers a few codes, one with markup and one of 99 bytes.
        for (const auto& kind : Kinds())
            for (const auto& f : kind.fields)
                if (f.table != nullptr) Codes(f.table, {"1", "2", "3", "4", "A&<\"", std::string(99, 'Z')});
        // These sort order tables are named directly and set last, so their two codes replace any
        // list that the loop above gave them.
        for (const char* t : {"SBN-TIPO-ORD-AU", "SBN-TIPO-ORD-MUSICA", "SBN-TIPO-ORD-ANTICO", "SBN-TIPO-ORD-GRAFICA",
                              "SBN-TIPO-ORD-CARTO"})
            Codes(t, {"1", "X"});
    }
};

TEST_F(SbnDialogsTest, TemplatesHoldEveryRegisteredControl) {
    for (const auto& kind : Kinds()) {
        auto dialog = kind.make();
        std::vector<int> ids;
        for (int i = 0; i < dialog->Controls().Count(); ++i) ids.push_back(dialog->Controls().EntryAt(i).id);
        // A missing template has to stop the test here, since the next check dereferences the
        // pointer.
        const auto* t = Templates().Find(kind.templateId);
        ASSERT_NE(t, nullptr) << kind.name;
        EXPECT_TRUE(MissingControlIds(*t, ids).empty()) << kind.name;
    }
    // No row of Kinds() uses template 4119, so its presence is checked separately.
    ASSERT_NE(Templates().Find(4119), nullptr);
}

TEST_F(SbnDialogsTest, RandomValuesGiveWellFormedRequestsOrARefusal) {
    // The fixed seed repeats the same draws on every run, so a failure can be reproduced. Adding a
    // field or another draw shifts all the values after it.
    std::mt19937 random(4711);
    // Markup characters test the escaping, "%d" and "%s" test that values are not taken as format
    // strings, and the last four pieces are UTF-8 characters of two to four bytes.
    const std::vector<std::string> pieces = {"a", "Z", " ", "&", "<", ">", "\"", "'", "%d", "%s", "?", "-",
                                             "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB5", "\xD8\xA8"};
    auto text = [&](std::size_t maxBytes) {
        std::string t;
        // Whole pieces are appended until the target is reached, so no character is cut, but the
        // text can pass the target by up to three bytes: at 4 of 5 bytes, a four-byte piece gives
        // 8.
        const std::size_t target = random() % (maxBytes + 1);
        while (t.size() < target) t += pieces[random() % pieces.size()];
        return t;
    };
    int built = 0, refused = 0;
    for (int round = 0; round < 12; ++round) {
        for (const auto& kind : Kinds()) {
            ScopedModalScript script;
            for (int i = 0; i < 4; ++i) script->AnswerMessageBox(random() % 2 ? 6 : 7);
            script->OnDialog([&](Dialog& d) {
                sbntest::Driver drv{dynamic_cast<ABaseDialog&>(d)};
                for (const auto& f : kind.fields) {
                    // About one field in three is filled, so the combinations differ from round to
                    // round.
                    if (random() % 3 != 0) continue;
                    switch (f.kind) {
                        case FieldKind::Code: {
                            static const char* codes[] = {"", "1", "3", "A&<\"", "ZZ"};
                            // "ZZ" is in none of the tables from SetUp, and the 99-byte code makes
                            // long requests likely.
                            drv.Choose(f.id, random() % 4 == 0 ? std::string(99, 'Z') : codes[random() % 5]);
                            break;
                        }
                        case FieldKind::Date:
                            // The year runs from 2010 to 2089: a remainder of 37 gives "20470615".
                            drv.Date(f.id, random() % 4 == 0 ? "00000000" : "20" + std::to_string(10 + random() % 80) + "0615");
                            break;
                        default:
                            // Up to twice the field's length is typed, or 60 bytes when it has
                            // none, so that overlong input is covered.
                            drv.Type(f.id, text(f.length > 0 ? f.length * 2 : 60));
                    }
                }
                drv.Press(1);
                // A refused request leaves the dialog open, and the modal run returns only once
                // the second button has ended it.
                if (!d.IsEnded()) drv.Press(2);
            });
            char request[2001] = {};
            char summary[2001] = {};
            const int result = kind.run(nullptr, "LIB01", request, summary);
            if (result == 1) {
                ++built;
                std::string r = request;
                EXPECT_LE(r.size(), 2000u);
                EXPECT_LE(std::string(summary).size(), 500u);
                // The locate dialog returns sibling elements without a common root, which would
                // not parse as a document. A fragment that no longer fits once wrapped is skipped
                // here, though it already counts as built.
                if (std::string(kind.name) == "locate") {
                    // The fragment goes into a locate request.
                    if (BuildSbnLocateRequest("SYS=(1) SBN=(AU)", request, 2001, summary, 2001) != 1) continue;
                    r = request;
                }
                std::string error;
                EXPECT_TRUE(sbntest::WellFormed(r, dir.path(), &error)) << kind.name << ": " << error << "\n" << r;
            } else {
                ++refused;
            }
        }
    }
    // Without both outcomes the loop could pass while never checking a request, or never meeting a
    // refusal.
    EXPECT_GT(built, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(SbnDialogsTest, SnapshotsSmoke) {
    const char* folder = std::getenv("VORLA_SBN_SNAPSHOTS");
    const std::filesystem::path out = folder != nullptr ? std::filesystem::path(folder) : dir.path();
    const std::pair<const char*, int> screens[] = {{"proposals", 0}, {"authorities", 0}, {"authorities", 5},
                                                   {"locate", 1}, {"documents", 0}, {"documents", 6}};
    // The left-to-right pass comes first because the language, once switched, is not switched
    // back.
    for (bool rtl : {false, true}) {
        if (rtl) languages_->SelectLanguage(1);
        for (const auto& [name, screen] : screens) {
            for (const auto& kind : Kinds()) {
                // One side is made a std::string so that the characters are compared and not two
                // pointers.
                if (name != std::string(kind.name)) continue;
                ScopedModalScript script;
                script->OnDialog([&](Dialog& d) {
                    // A dialog that is not an AScreenDialog gives null here and is saved as it
                    // opened.
                    if (auto* s = dynamic_cast<AScreenDialog*>(&d)) s->ShowScreen(screen, false, true);
                    // Screen 5 of the authorities in the second pass becomes
                    // "sbn-authorities-5-rtl.png", so no two images share a name.
                    const auto file = out / (std::string("sbn-") + name + "-" + std::to_string(screen) + (rtl ? "-rtl" : "") + ".png");
                    EXPECT_TRUE(SaveWindowImage(d, file.string()));
                    d.EndDialog(2);
                });
                kind.run(nullptr, "LIB01", nullptr, nullptr);
            }
        }
    }
}

}  // namespace
