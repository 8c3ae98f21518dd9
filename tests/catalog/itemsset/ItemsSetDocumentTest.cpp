// Reading the items set's XML document into item records and writing the edited
// items back: depths, missing and repeated elements, the invoice key, hostile
// documents, and a save that leaves the loaded document whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalog/records/itemsset/ItemsSetItem.h"
#include "platform/xml/XmlDocument.h"
#include "support/TempDir.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;
namespace v = item_value;
using xml::XmlDocument;

// A function that returns a value cannot use ASSERT, so a failed parse is recorded here and comes
// back as null; callers check the pointer before they use it.
std::unique_ptr<XmlDocument> Parse(const std::string& text) {
    auto doc = XmlDocument::Parse(text);
    EXPECT_TRUE(doc) << text;
    return doc;
}

std::vector<ItemsSetItem> Read(const XmlDocument& doc) {
    std::vector<ItemsSetItem> items;
    ReadAllItems(doc, items);
    return items;
}

// The extra elements go in as raw markup after the sequence, so callers can add repeated, empty or
// nested elements but must escape text themselves.
std::string Item(const std::string& sequence, const std::string& more = {}) {
    return "<z30><z30-doc-number>000000101</z30-doc-number><z30-item-sequence>" + sequence +
           "</z30-item-sequence>" + more + "</z30>";
}

// Document order is not level order: in "several depths" 000002 lies deeper than 000003 but comes
// first because its tag opens first. A z30 with no child at all gives no item, while a single
// blank inside is a text node and gives an item with an empty sequence. Names are matched by case,
// so Z30 is not found.
TEST(ItemsSetReadTest, ItemsComeFromEveryDepthInDocumentOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> sequences;
    } cases[] = {
        {"flat", "<set><rec>" + Item("000010") + "</rec><rec>" + Item("000020") + "</rec></set>",
         {"000010", "000020"}},
        {"several depths",
         "<set>" + Item("000001") + "<a><b><c>" + Item("000002") + "</c></b>" + Item("000003") + "</a></set>",
         {"000001", "000002", "000003"}},
        {"childless z30 gives none", "<set><rec><z30/></rec><rec>" + Item("000007") + "</rec></set>", {"000007"}},
        {"a z30 of blanks is no leaf", "<set><z30> </z30></set>", {""}},
        {"name in another case", "<set><Z30><z30-item-sequence>1</z30-item-sequence></Z30></set>", {}},
        {"the document element", Item("000009"), {"000009"}},
        {"none", "<set><rec><other>x</other></rec></set>", {}},
    };
    for (const auto& c : cases) {
        auto doc = Parse(c.text);
        ASSERT_TRUE(doc);
        const auto items = Read(*doc);
        // Comparing the whole list checks number, order and content at once, and an empty
        // expectation also catches items that should not be there.
        std::vector<std::string> got;
        for (const auto& i : items) got.push_back(i.Sequence());
        EXPECT_EQ(got, c.sequences) << c.name;
    }
}

TEST(ItemsSetReadTest, ValuesAreTheElementTexts) {
    auto doc = Parse("<set><rec><z30><z30-doc-number>000000101</z30-doc-number>"
                     "<z30-item-sequence>000010</z30-item-sequence><z30-barcode/>"
                     "<Z30-DESCRIPTION>upper</Z30-DESCRIPTION><z30-description>first</z30-description>"
                     "<z30-description>second</z30-description><z30-note-opac>a<b>b</b>c</z30-note-opac>"
                     "<z30-price>12.50 EUR</z30-price><z30-unknown>u</z30-unknown></z30></rec></set>");
    ASSERT_TRUE(doc);
    const auto items = Read(*doc);
    ASSERT_EQ(items.size(), 1u);
    const ItemsSetItem& i = items[0];
    EXPECT_EQ(i.DocNumber(), "000000101");
    EXPECT_EQ(i.Value(v::kBarcode), "");               // empty element
    EXPECT_EQ(i.Value(v::kSubLibrary), "");            // missing element
    EXPECT_EQ(i.Value(v::kDescription), "second");     // the last of repeated ones; the upper-case one ignored
    EXPECT_EQ(i.Value(v::kNoteOpac), "abc");           // the text of the node and its descendants
    EXPECT_EQ(i.Value(v::kPrice), "12.50 EUR");        // as typed
    // A freshly read item carries no marks; the writer goes by these two, so a set that nobody
    // edited writes no items.
    EXPECT_EQ(i.changed, 0);
    EXPECT_EQ(i.deleted, 0);
    // The item remembers its own z30 and the element directly around it; the wrapper matters on
    // writing, when an emptied one is dropped.
    EXPECT_TRUE(i.element.IsElement("z30"));
    EXPECT_TRUE(i.wrapper.IsElement("rec"));
}

// The parts are joined and filled with blanks up to columns 20, 35 and 40, counted over the key so
// far. VC gets 18 blanks, 1234 then 11, the line number 4. A missing part adds neither text nor
// blanks: without a vendor, 1234 starts the key and is filled to 35 by 31 blanks. A vendor of 25
// characters is not cut, so with line number 1 only 14 blanks remain up to 40. Without a line
// number there is no key.
TEST(ItemsSetReadTest, TheInvoiceKeyIsPaddedByCharacters) {
    struct Case {
        const char* name;
        std::string elements;
        std::string key;
    } cases[] = {
        {"all three", "<z30-vendor-code>VC</z30-vendor-code><z30-invoice-number>1234</z30-invoice-number>"
                      "<z30-line-number>1</z30-line-number>",
         "VC" + std::string(18, ' ') + "1234" + std::string(11, ' ') + "1" + std::string(4, ' ')},
        {"no vendor", "<z30-invoice-number>1234</z30-invoice-number><z30-line-number>7</z30-line-number>",
         "1234" + std::string(31, ' ') + "7" + std::string(4, ' ')},
        {"no line number", "<z30-vendor-code>VC</z30-vendor-code><z30-invoice-number>1</z30-invoice-number>", ""},
        {"long vendor stays whole",
         "<z30-vendor-code>" + std::string(25, 'V') + "</z30-vendor-code><z30-line-number>1</z30-line-number>",
         std::string(25, 'V') + "1" + std::string(14, ' ')},
        {"non-Latin characters count once",
         "<z30-vendor-code>\xD0\x96\xD0\x96</z30-vendor-code><z30-invoice-number>\xE6\x9D\xB1</z30-invoice-number>"
         "<z30-line-number>1</z30-line-number>",
         "\xD0\x96\xD0\x96" + std::string(18, ' ') + "\xE6\x9D\xB1" + std::string(14, ' ') + "1" +
             std::string(4, ' ')},
    };
    for (const auto& c : cases) {
        auto doc = Parse("<set><rec>" + Item("000001", c.elements) + "</rec></set>");
        ASSERT_TRUE(doc);
        const auto items = Read(*doc);
        ASSERT_EQ(items.size(), 1u) << c.name;
        // In the non-Latin case the two vendor letters take four bytes but still get 18 blanks;
        // padding by bytes would give 16 and shift the parts after them.
        EXPECT_EQ(items[0].Value(v::kInvoiceKey), c.key) << c.name;
    }
}

// Hostile or broken files are refused by the loader the items set uses, and fetch nothing.
TEST(ItemsSetReadTest, HostileDocumentsAreRefused) {
    vorla::test::TempDir dir;
    // The file really exists, so the refusal of the first case cannot come from a missing target.
    const fs::path secret = dir.path() / "secret.txt";
    std::ofstream(secret) << "SECRET";
    // Declaring an entity is enough to be refused, even when nothing uses it, as the cases with
    // "plain" and "p" show. The nested one would grow to only 10 x 10 x 10 = 1,000 characters, so
    // its refusal does not depend on size. The last two are a wrongly nested tag and an empty
    // file.
    const std::string cases[] = {
        "<!DOCTYPE set [<!ENTITY x SYSTEM \"file://" + secret.string() + "\">]><set><z30><z30-barcode>&x;"
        "</z30-barcode></z30></set>",
        "<!DOCTYPE set [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><set><z30><z30-barcode>&x;</z30-barcode>"
        "</z30></set>",
        "<!DOCTYPE set [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><set><z30><z30-barcode>&c;</z30-barcode></z30></set>",
        "<!DOCTYPE set [<!ENTITY plain \"x\">]><set/>",
        "<!DOCTYPE set [<!ENTITY % p \"x\">]><set/>",
        "<set><z30><z30-barcode>x</z30-barcode></set>",
        "",
    };
    for (const auto& text : cases) {
        const fs::path path = dir.path() / "set.xml";
        // Each case overwrites the same file, and the temporary stream is closed before the load
        // reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        EXPECT_FALSE(XmlDocument::LoadWithoutEntities(path.string())) << text;
    }
    EXPECT_FALSE(XmlDocument::LoadWithoutEntities(""));
    EXPECT_FALSE(XmlDocument::LoadWithoutEntities("http://127.0.0.1:9/set.xml"));
    EXPECT_FALSE(XmlDocument::LoadWithoutEntities(dir.path().string()));  // a folder
    // A DOCTYPE without entities is fine.
    const fs::path plain = dir.path() / "plain.xml";
    std::ofstream(plain) << "<!DOCTYPE set><set>" << Item("000001") << "</set>";
    auto doc = XmlDocument::LoadWithoutEntities(plain.string());
    ASSERT_TRUE(doc);
    EXPECT_EQ(Read(*doc).size(), 1u);
}

// A test loads a set, edits the items in place and calls Written, which pairs them with the
// document they were read from. That document must therefore stay loaded as long as the items are
// used.
class ItemsSetWriteTest : public ::testing::Test {
  protected:
    // ASSERT leaves only this function, so after a failed parse the test itself goes on with no
    // items.
    void Load(const std::string& text) {
        doc = Parse(text);
        ASSERT_TRUE(doc);
        items = Read(*doc);
    }
    // Can be called repeatedly with different marks, since the write goes into a new document and
    // out.xml is simply replaced.
    std::unique_ptr<XmlDocument> Written() {
        auto written = WriteItems(*doc, items);
        EXPECT_TRUE(written);
        if (!written)
            return nullptr;
        // Through a file and libxml2 again, as the server reads it.
        const fs::path path = dir.path() / "out.xml";
        EXPECT_TRUE(written->Save(path.string()));
        return XmlDocument::LoadWithoutEntities(path.string());
    }
    vorla::test::TempDir dir;
    std::unique_ptr<XmlDocument> doc;
    // Declared after doc and so destroyed before it; the items carry elements of that document.
    std::vector<ItemsSetItem> items;
};

TEST_F(ItemsSetWriteTest, OnlyChangedItemsNotDeletedAreKept) {
    Load("<set><rec>" + Item("000001") + "</rec><rec>" + Item("000002") + "</rec><rec>" + Item("000003") +
         "</rec></set>");
    ASSERT_EQ(items.size(), 3u);
    // With nothing marked the output is still a document that loads, only without items and
    // wrappers.
    auto none = Written();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->CountElements("z30"), 0u);
    EXPECT_EQ(none->CountElements("rec"), 0u);  // no wrapper left
    items[0].changed = 1;
    items[1].changed = 1;
    // Deleted wins over changed: the second item has both marks and is left out, the third has
    // none and is left out too.
    items[1].deleted = 1;
    auto one = Written();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->ElementTexts("z30-item-sequence"), std::vector<std::string>{"000001"});
    // The loaded document is whole: the same items read again.
    EXPECT_EQ(Read(*doc).size(), 3u);
}

TEST_F(ItemsSetWriteTest, ValuesRoundTripAsText) {
    Load("<set><rec>" + Item("000001", "<z30-description>old</z30-description><z30-barcode>B1</z30-barcode>"
                                       "<z30-note-opac><i>x</i></z30-note-opac><z30-vendor-code>V</z30-vendor-code>"
                                       "<invoice-note>N</invoice-note>") +
         "</rec></set>");
    ASSERT_EQ(items.size(), 1u);
    // Holds what an XML writer must escape, a whole tag as plain text, the end mark of a CDATA
    // section and Hebrew letters; it has to come back byte for byte as one text.
    const std::string hostile = "a & b < c ]]> d <z30-barcode>x</z30-barcode> \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    items[0].changed = 1;
    items[0].Value(v::kDescription) = hostile;
    items[0].Value(v::kBarcode) = "";            // emptied: an empty element
    items[0].Value(v::kNoteOpac) = "plain";      // markup inside replaced by the text
    items[0].Value(v::kCollection) = "MAIN";     // not sent: not created
    items[0].Value(v::kInvoiceNote) = "edited";  // never written
    auto out = Written();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->ElementTexts("z30-description"), std::vector<std::string>{hostile});
    EXPECT_EQ(out->ElementTexts("z30-barcode"), std::vector<std::string>{""});
    EXPECT_EQ(out->ElementTexts("z30-note-opac"), std::vector<std::string>{"plain"});
    // Setting a value replaces everything inside its element, so the nested i is gone and not
    // merely followed by the new text.
    EXPECT_FALSE(out->HasElement("i"));
    EXPECT_FALSE(out->HasElement("z30-collection"));
    EXPECT_EQ(out->ElementTexts("invoice-note"), std::vector<std::string>{"N"});
    // A value that was not edited keeps its text although its item is written.
    EXPECT_EQ(out->ElementTexts("z30-vendor-code"), std::vector<std::string>{"V"});
}

// Removing an unchanged item must not take its wrapper along while a kept item is still inside.
// Item 000001 leaves rec to 000002, and 000003 goes from inside grp while 000004 stays there. Item
// 000005 has the document element itself as its wrapper, which must survive as well.
TEST_F(ItemsSetWriteTest, AWrapperGoesOnlyWhenItHoldsNothingElseOfTheSet) {
    // Two items in one wrapper, one item deeper in another wrapper, one at the top.
    Load("<set><rec>" + Item("000001") + Item("000002") + "</rec><grp><sub>" + Item("000003") + "</sub>" +
         Item("000004") + "</grp>" + Item("000005") + "</set>");
    ASSERT_EQ(items.size(), 5u);
    items[1].changed = 1;  // the neighbour of an unchanged item in its wrapper
    items[3].changed = 1;  // beside a deeper unchanged item
    auto out = Written();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->ElementTexts("z30-item-sequence"), (std::vector<std::string>{"000002", "000004"}));
    EXPECT_EQ(out->CountElements("rec"), 1u);
    EXPECT_EQ(out->CountElements("grp"), 1u);
}

TEST_F(ItemsSetWriteTest, AValueXmlCannotHoldFailsTheWriteAndKeepsTheDocument) {
    Load("<set><rec>" + Item("000001", "<z30-description>old</z30-description>") + "</rec></set>");
    items[0].changed = 1;
    // The length is given so that the control character counts as the fourth byte. XML 1.0 has no
    // way to write U+0001, not even as a character reference, so the write must fail instead of
    // dropping it.
    items[0].Value(v::kDescription) = std::string("bad\x01", 4);
    EXPECT_FALSE(WriteItems(*doc, items));
    // C3 opens a two-byte character whose second byte is absent.
    items[0].Value(v::kDescription) = "\xC3";  // cut UTF-8
    EXPECT_FALSE(WriteItems(*doc, items));
    EXPECT_EQ(doc->ElementTexts("z30-description"), std::vector<std::string>{"old"});
}

// Randomly damaged sets (bytes changed, cut, repeated) read and written without a
// fault: each either fails to load or gives items that write back.
TEST(ItemsSetDamageTest, DamagedSetsAreReadOrRefusedCleanly) {
    vorla::test::TempDir dir;
    std::string good = "<?xml version=\"1.0\"?><set>";
    for (int i = 0; i < 20; ++i)
        good += "<rec>" + Item(std::to_string(100000 + i), "<z30-vendor-code>V</z30-vendor-code><z30-invoice-number>"
                                                           "12</z30-invoice-number><z30-line-number>3</z30-line-number>"
                                                           "<z30-description>d &amp; e</z30-description>") +
                "</rec>";
    good += "</set>";
    // A fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after very few steps, the lowest two after four,
        // which would make the choice of edit below a fixed cycle. They are shifted out and 24
        // bits remain.
        return (seed >> 8) & 0xFFFFFF;
    };
    // The list contains a zero byte, so its length is taken with sizeof, less the closing zero,
    // and not by searching for the end.
    const char pieces[] = "<>&;/\"'=!-[]z30 \x00\xC3\xFF";
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        // Each round starts from the good set again and makes one to eight edits, so damage does
        // not pile up over the rounds.
        std::string text = good;
        const int edits = 1 + static_cast<int>(next() % 8);
        // An erase or a cut can leave nothing, and the remainder by a size of zero below would be
        // undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = next() % text.size();
            // Replaces one byte, erases 1 to 20, doubles a piece of 1 to 40, or cuts the rest off.
            // The position is always inside the text, and erase and substr stop at its end by
            // themselves, so lengths need no check.
            switch (next() % 4) {
                case 0: text[at] = pieces[next() % (sizeof pieces - 1)]; break;
                case 1: text.erase(at, 1 + next() % 20); break;
                case 2: text.insert(at, text.substr(at, 1 + next() % 40)); break;
                default: text.resize(at); break;
            }
        }
        const fs::path path = dir.path() / "damaged.xml";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        auto doc = XmlDocument::LoadWithoutEntities(path.string());
        // Refusal is a valid outcome for a damaged file.
        if (!doc)
            continue;
        ++loaded;
        auto items = Read(*doc);
        // Marks every other item, so kept and removed ones alternate and the removal of wrappers
        // is exercised too.
        for (std::size_t i = 0; i < items.size(); i += 2) {
            items[i].changed = 1;
            items[i].Value(v::kDescription) = "x";
        }
        // A write that gives no document is accepted here; one that gives a document must also be
        // able to save it.
        if (auto written = WriteItems(*doc, items)) {
            EXPECT_TRUE(written->Save((dir.path() / "out.xml").string()));
        }
    }
    // If all 400 rounds were refused, reading and writing would never have run and the test would
    // prove nothing about them.
    EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace vorla::catalog::test
