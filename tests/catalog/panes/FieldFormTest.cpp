// The record field form: screen files as a table (the refusals, the limits, long
// lines), each kind of field written back, the form that would lose text refused,
// the value button, the 007 chooser, where the fields are placed, and the
// on-screen keyboard's texts, focus and grey caret.
#include <gtest/gtest.h>

#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/RecordFieldForm.h"
#include "core/ClientSettings.h"
#include "forms/AFontEdit.h"
#include "forms/AUnicodeEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {
namespace {

struct ScreenCase {
    const char* name;
    int kind;
    std::string text;
    const char* error;  // "" accepted
    int fields;
};

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(ScreenDefinitionTest, FilesAsATable) {
    const std::string longLabel = "^1=" + std::string(300, 'x');
    const ScreenCase cases[] = {
        {"indicator form", 0, "$2 _10\n_5 _5\n###\nF abc\n", "", 4},
        {"no editable field", 0, "$2 $10\n###\nF a\n", "ScreenNoEditField", 0},
        {"kind 1 refused", 1, "_5\n###\n", "ScreenNoAllowedForTagType", 0},
        {"indicator field missing", 0, "_3 _10\n###\nF a\n", "ScreenNoIndicatorField", 0},
        {"F one code too many", 0, "$2 _10\n###\nF ab\n", "ScreenWrongNumberOfFields", 0},
        {"F one code too few", 0, "$2 _10 _4\n###\nF a\n", "ScreenWrongNumberOfFields", 0},
        {"no F line", 0, "$2 _10\n###\n", "ScreenNoSubfieldLine", 0},
        {"fixed with subfields", 10, "_3 _2\n###\nS a(3) b(2)\nD abcde\n", "", 2},
        {"S sizes do not add up", 10, "_3 _2\n###\nS a(3) b(3)\n", "ScreenWrongSizeOfFixFields", 0},
        {"S line broken", 10, "_3 _2\n###\nS a3)\n", "ScreenNoFixSubSizeLine", 0},
        {"fixed", 11, "_40\n###\nD abc\nV\n", "", 1},
        {"unknown directive", 11, "_4\n###\nQ what\n", "ScreenWrongInformation", 0},
        {"F in a fixed form", 11, "_4\n###\nF a\n", "ScreenWrongInformation", 0},
        {"101 fields", 11, Repeat("_1 ", 101) + "\n###\n", "ScreenWrongInformation", 0},
        {"101 labels", 11, "_1 " + Repeat("^1 ", 101) + "\n###\n", "ScreenWrongInformation", 0},
        {"width over 2000", 11, "_2001\n###\n", "ScreenWrongInformation", 0},
        {"table name over 31", 11, "^1 _4\n###\n^1=Lang%%" + std::string(32, 'T') + "\n", "ScreenWrongInformation", 0},
        {"101 S codes", 10, "_101\n###\nS " + Repeat("a(1) ", 101) + "\n", "ScreenWrongInformation", 0},
        {"a long line stays one row", 11, "_4 " + std::string(300, ' ') + "_3\n_2\n###\n" + longLabel + "\n", "", 3},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenDefinition screen;
        ScreenError error;
        const bool ok = ReadScreenDefinition(c.text, "p", c.kind, false, screen, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << error.key;
        if (ok) {
            EXPECT_EQ(static_cast<int>(screen.fields.size()), c.fields);
        } else {
            EXPECT_EQ(error.key, c.error);
        }
    }
    // A long line keeps its fields in its own row.
    ScreenDefinition screen;
    ScreenError error;
    ASSERT_TRUE(ReadScreenDefinition(cases[18].text, "p", 11, false, screen, error));
    EXPECT_EQ(screen.fields[1].row, 1);
    EXPECT_EQ(screen.fields[2].row, 2);
    // "V" is ignored while the client works off line.
    ASSERT_TRUE(ReadScreenDefinition("_4\n###\nV\n", "p", 11, true, screen, error));
    EXPECT_FALSE(screen.checkAfterOk);
    ASSERT_TRUE(ReadScreenDefinition("_4\n###\nV\n", "p", 11, false, screen, error));
    EXPECT_TRUE(screen.checkAfterOk);
    // A label's text and value list; repeated markers widen without changing the width.
    ASSERT_TRUE(ReadScreenDefinition("^1 _3__ _2\n###\n^1=Language%%LANGUAGE\n", "p", 11, false, screen, error));
    EXPECT_EQ(screen.fields[0].width, 3);
    EXPECT_EQ(screen.fields[0].run, 4);
    EXPECT_EQ(screen.fields[0].table, "LANGUAGE");
    EXPECT_EQ(screen.labels[0].text, U"Language");
}

TEST(ScreenDefinitionTest, FileNamesInOrder) {
    EXPECT_EQ(ScreenFileNames("24510", "BK", "eng"),
              (std::vector<std::string>{"24510_BK.eng", "24510_XX.eng", "2451_BK.eng", "2451_XX.eng", "245_BK.eng",
                                        "245_XX.eng"}));
    // Record data naming another folder names no file.
    for (const auto& name : ScreenFileNames("../..", "BK", "eng")) EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_TRUE(ScreenFileNames("0/7  ", "BK", "eng").empty());
}

class FieldFormTest : public CatalogFixture {
  protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        session.TableFile("LIB01", "codes.eng",
                          Codes("008", 'Y', 'Y') + Codes("007", 'Y', 'N') + Codes("245", 'N', 'N'));
        session.tables->LoadLibraryTables("LIB01", "eng");
        session.tables->MarkLoaded("LIB01");
        session.tables->SetCurrentLibrary("LIB01");
        RegisterEditorPaneTemplates();
        host = std::make_unique<win::Window>();
        ASSERT_TRUE(host->Create("generic", "Frame", win::style::Popup | win::style::Visible, {0, 0, 900, 500},
                                 nullptr, 0));
        form = std::make_unique<RecordFieldForm>();
        ASSERT_TRUE(form->CreateView(*host, 1, {0, 0, 800, 400}));
        form->OnInitialUpdate();
        form->SetCloseHandler([this](RecordFieldForm&, int with) { closed = with; });
    }
    void TearDown() override {
        form.reset();
        host.reset();
        document.reset();
        RecordFieldForm::SetValueListRunner(nullptr);
        RecordFieldForm::SetFormFormatRunner(nullptr);
        CatalogFixture::TearDown();
    }
    static std::string Codes(const std::string& tag, char fixed, char second) {
        std::string l = tag;
        l.resize(6, ' ');
        l += "N ";
        l += fixed;
        l += ' ';
        l += second;
        l += " N Name";
        l.resize(30, ' ');
        return l + "L Description\n";
    }
    void Record(std::initializer_list<std::pair<const char*, const char*>> fields, int cursor) {
        document = std::make_unique<CatalogDocument>(nullptr);
        document->ChangeBase("LIB01");
        document->SetFmt("BK");
        for (const auto& [tag, text] : fields) document->InsertEntryParts(tag, U'L', text, document->EntryCount());
        document->cursorEntry = cursor;
    }
    std::string Dump() const {
        std::string out;
        for (int i = 0; i < document->EntryCount(); ++i) {
            const DocumentEntry& e = document->Entry(i);
            out += (e.IsContinuation() ? std::string("+") : e.TagText()) + "|" + EncodeUtf8(std::u32string(1, e.code)) +
                   "|" + EncodeUtf8(e.text) + "\n";
        }
        return out;
    }
    void Type(int field, const std::string& text) { form->SetFieldValue(field, text); }

    std::unique_ptr<win::Window> host;
    std::unique_ptr<RecordFieldForm> form;
    std::unique_ptr<CatalogDocument> document;
    int closed = -1;
};

// Kind 0: the subfields with form fields are rewritten first, the others stay
// after them as continuations; an empty field adds no subfield.
TEST_F(FieldFormTest, IndicatorFormWritesSubfieldsBack) {
    session.TableFile("LIB01", "245_XX.eng", "$2 _20\n_10 _10\n###\nF abc\n");
    Record({{"24510", "$$aTitle$$cAuthor$$hmedium"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    EXPECT_EQ(form->FieldValue(1), "Title");
    EXPECT_EQ(form->FieldValue(3), "Author");
    Type(1, "New title");
    Type(2, "");
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Dump(), "24510|a|New title\n+|c|Author\n+|h|medium\n");
}

// The fields are drawn Unicode edits, or with [Main] CombinedCharSupported "Y" the
// toolkit's edits whose font follows their text; either way a Hebrew title is
// shown, typed over and written back whole, and a read-only field stays so.
TEST_F(FieldFormTest, FieldEditsFollowTheComplexScriptSwitch) {
    session.TableFile("LIB01", "245_XX.eng", "$2 _20\n_10 _10\n###\nF abc\n");
    for (const char* combined : {"N", "Y"}) {
        ASSERT_EQ(WriteCommonSetting("Main", "CombinedCharSupported", combined), 1);
        form = std::make_unique<RecordFieldForm>();
        ASSERT_TRUE(form->CreateView(*host, 1, {0, 0, 800, 400}));
        form->OnInitialUpdate();
        form->SetCloseHandler([this](RecordFieldForm&, int with) { closed = with; });
        Record({{"24510", "$$a\u05E9\u05DC\u05D5\u05DD$$cAuthor"}}, 0);
        ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1) << combined;
        const bool fontEdits = std::string(combined) == "Y";
        EXPECT_EQ(dynamic_cast<AFontEdit*>(form->FieldControl(1)) != nullptr, fontEdits) << combined;
        EXPECT_EQ(dynamic_cast<AUnicodeEdit*>(form->FieldControl(1)) != nullptr, !fontEdits) << combined;
        if (auto* indicators = dynamic_cast<AUnicodeEdit*>(form->FieldControl(0))) {
            EXPECT_EQ(indicators->GetTextLength(), 2) << combined;
        }
        EXPECT_EQ(form->FieldValue(1), "\u05E9\u05DC\u05D5\u05DD") << combined;
        Type(2, "\u05D3\u05D5\u05D3");
        EXPECT_EQ(form->TakeForm(), 1) << combined;
        EXPECT_EQ(Dump(), "24510|a|\u05E9\u05DC\u05D5\u05DD\n+|b|\u05D3\u05D5\u05D3\n+|c|Author\n") << combined;
    }
}

// Kind 11: the whole field from the form's pieces, blanks written as the
// library's fill character; all blank shows the default.
TEST_F(FieldFormTest, FixedFieldTakesItsDefaultAndWritesFillCharacters) {
    session.TableFile("LIB01", "008_BK.eng", "_6 _4\n###\nD 123456abcd\n");
    Record({{"008  ", ""}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    EXPECT_EQ(form->FieldValue(0), "123456");
    Type(1, "ab");
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_EQ(Dump(), "008  | |123456ab--\n");
    // OK without a change gives the record back as it was.
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    EXPECT_EQ(form->FieldValue(1), "ab");
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_EQ(Dump(), "008  | |123456ab--\n");
}

// Kind 10: the pieces by the S sizes, one subfield each.
TEST_F(FieldFormTest, FixedFieldWithSubfields) {
    session.TableFile("LIB01", "007_C.eng", "_1 _2 _3\n###\nS a(1) b(2) c(3)\n");
    Record({{"007  ", "$$ac$$bxy"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    EXPECT_EQ(form->FieldValue(0), "c");
    EXPECT_EQ(form->FieldValue(1), "xy");
    Type(2, "pq");
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_EQ(Dump(), "007  |a|c\n+|b|xy\n+|c|pq-\n");
}

// A subfield longer than its form field would be cut: OK refuses the form and
// the record keeps its text.
TEST_F(FieldFormTest, OverLongEntryIsRefused) {
    session.TableFile("LIB01", "245_XX.eng", "$2 _5\n###\nF a\n");
    Record({{"24510", "$$aA title longer than five"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    EXPECT_EQ(form->TakeForm(), 0);
    EXPECT_EQ(closed, -1);
    EXPECT_NE(Boxes().find("more than its 5"), std::string::npos) << Boxes();
    EXPECT_EQ(Dump(), "24510|a|A title longer than five\n");
}

// The form character of an empty 007 comes from the chooser; cancelled, no form.
TEST_F(FieldFormTest, Field007AsksForItsFormCharacter) {
    session.TableFile("LIB01", "007_C.eng", "_1 _2\n###\nS a(1) b(2)\n");
    Record({{"007  ", ""}}, 0);
    int asked = 0;
    RecordFieldForm::SetFormFormatRunner([&](win::Window*, const std::string& base, const std::string& tag) {
        ++asked;
        EXPECT_EQ(base, "LIB01");
        EXPECT_EQ(tag, "007");
        return asked == 1 ? char32_t(0) : U'c';
    });
    EXPECT_EQ(form->ShowDocumentScreen(document.get()), 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    EXPECT_EQ(form->FieldValue(0), "c");
}

// A field with a value list gets its button; the chosen value goes into the field.
TEST_F(FieldFormTest, ValueButtonAndPlacing) {
    session.TableFile("LIB01", "008_BK.eng", "^1 _3 _3\n_4\n###\n^1=Language%%LANGUAGE\n");
    Record({{"008  ", "engfreabcd"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    ASSERT_NE(form->ValueButton(0), nullptr);
    ASSERT_NE(form->ValueButton(1), nullptr);
    EXPECT_EQ(form->ValueButton(2), nullptr);
    RecordFieldForm::SetValueListRunner([](win::Window*, const std::string& base, const std::string& table,
                                           std::string& value) {
        EXPECT_EQ(base, "LIB01");
        EXPECT_EQ(table, "LANGUAGE");
        EXPECT_EQ(value, "eng");
        value = "ger";
        return true;
    });
    form->Send(win::msg::Command, RecordFieldForm::kFirstButton, 0);
    EXPECT_EQ(form->FieldValue(0), "ger");
    // Cells of 9 x 16 pixels; rows 21 pixels apart; a second field of the same
    // label sits 5 pixels right of the button before it.
    const win::Rect first = form->FieldControl(0)->WindowRect();
    const win::Rect button = form->ValueButton(0)->WindowRect();
    const win::Rect second = form->FieldControl(1)->WindowRect();
    const win::Rect third = form->FieldControl(2)->WindowRect();
    EXPECT_EQ(first.Height(), 16);
    EXPECT_EQ(button.left, first.right + 1);
    EXPECT_EQ(button.Width(), 17);
    EXPECT_EQ(second.left, button.right + 5);
    EXPECT_EQ(third.top - first.top, 21);
    EXPECT_EQ(third.Width(), 9 * 2 + 10);
}

// A form of more lines than its pane holds scrolls over all of them, never sideways;
// scrolled down, OK and Cancel stay at the top of what is shown and the fields move.
TEST_F(FieldFormTest, ATallFormScrollsAndKeepsItsButtonsInSight) {
    std::string layout;
    for (int i = 0; i < 40; ++i) layout += "_3\n";
    session.TableFile("LIB01", "008_BK.eng", layout + "###\n");
    Record({{"008  ", "engfreabcd"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    // 41 lines of the layout part with "###", rows 21 pixels apart.
    EXPECT_EQ(form->ScrollRange().cy, 41 * 21 + 16 + 4 + 16);
    EXPECT_LE(form->ScrollRange().cx, form->ClientRect().Width());
    const auto inForm = [&](const win::Window& w) {
        const win::Rect r = w.WindowRect();
        const win::Point origin = form->ClientToScreen({0, 0});
        return win::Point{r.left - origin.x, r.top - origin.y};
    };
    form->Send(win::msg::VScroll, win::sb::Bottom, 0);
    const int scrolled = form->ScrollPosition().y;
    ASSERT_GT(scrolled, 0);
    EXPECT_EQ(inForm(*form->Child(win::cmd::Ok)).y, 10);
    EXPECT_EQ(inForm(*form->FieldControl(39)).y, 39 * 21 - scrolled);
    EXPECT_EQ(inForm(*form->FieldControl(0)).y, -scrolled);
}

// The on-screen keyboard's texts (0x543) go into the field whose edit last
// reported the focus (0x545), character by character up to the field's length.
struct KeyboardCase {
    const char* name;
    int field;                // the field focused, -1 none
    std::u16string text;
    int length;               // lParam: 0 up to the terminator
    int result;
    const char* value;        // the focused field's text afterwards ("" none focused)
    int beeps;
};

TEST_F(FieldFormTest, KeyboardTextGoesIntoTheFocusedField) {
    session.TableFile("LIB01", "245_XX.eng", "$2 _5 _10\n###\nF ab\n");
    const KeyboardCase cases[] = {
        {"one character", 1, u"\u00e9", 0, 1, "Abc\u00e9", 0},
        {"a text of several", 2, u"xyz", 0, 1, "Defxyz", 0},
        {"cut at the field's length", 1, u"xyz", 0, 1, "Abcxy", 1},
        {"by its length", 1, u"xyz", 1, 1, "Abcx", 0},
        {"a character beyond the plane", 1, u"\U0001D11E", 0, 1, "Abc\U0001D11E", 0},
        {"a lone surrogate and a line end", 1, std::u16string(u"\xD834\r"), 0, 0, "Abc", 0},
        {"empty", 1, u"", 0, 0, "Abc", 0},
        {"the read-only indicators", 0, u"x", 0, 0, "10", 0},
        {"no field focused", -1, u"x", 0, 0, "", 0},
    };
    for (const KeyboardCase& c : cases) {
        Record({{"24510", "$$aAbc$$bDef"}}, 0);
        ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1) << c.name;
        if (c.field >= 0) {
            form->FieldControl(c.field)->SetFocus();
            // The keyboard view takes the focus; the form keeps the field.
            host->SetFocus();
            form->Send(win::msg::EditFocusPassed, static_cast<win::WParam>(form->FieldControl(c.field)->Handle()), 0);
        } else {
            form->Send(win::msg::EditFocusPassed, 0, 0);
        }
        EXPECT_EQ(form->FocusedField(), c.field) << c.name;
        const int before = win::BeepCount();
        EXPECT_EQ(form->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(c.text.c_str()), c.length),
                  c.result)
            << c.name;
        EXPECT_EQ(win::BeepCount() - before, c.beeps) << c.name;
        if (c.field >= 0) {
            EXPECT_EQ(form->FieldValue(c.field), c.value) << c.name;
        }
        EXPECT_EQ(form->FieldValue(1), c.field == 1 ? c.value : "Abc") << c.name;
        EXPECT_EQ(form->FieldValue(2), c.field == 2 ? c.value : "Def") << c.name;
    }
    // A null text, and a form not shown, take nothing.
    Record({{"24510", "$$aAbc$$bDef"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    form->FieldControl(1)->SetFocus();
    EXPECT_EQ(form->FocusedField(), 1);
    host->SetFocus();
    EXPECT_EQ(form->Send(kKeyboardTextMessage, 0, 0), 0);
    form->Show(false);
    const std::u16string x = u"x";
    EXPECT_EQ(form->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(x.c_str()), 0), 0);
    form->Show(true);
    // A window that is no field of the form does not move the focus it remembers.
    form->Send(win::msg::EditFocusPassed, static_cast<win::WParam>(host->Handle()), 0);
    EXPECT_EQ(form->FocusedField(), 1);
    // What the keyboard typed is written back on OK.
    EXPECT_EQ(form->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(x.c_str()), 0), 1);
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_EQ(Dump(), "24510|a|Abcx\n+|b|Def\n");
    // A new form forgets the field of the one before.
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    host->SetFocus();
    form->Send(win::msg::EditFocusPassed, 0, 0);
    EXPECT_EQ(form->FocusedField(), -1);
}

// The toolkit's edits of complex scripts take the keyboard's texts the same way.
TEST_F(FieldFormTest, KeyboardTextIntoAFontEdit) {
    session.TableFile("LIB01", "245_XX.eng", "$2 _5\n###\nF a\n");
    ASSERT_EQ(WriteCommonSetting("Main", "CombinedCharSupported", "Y"), 1);
    form = std::make_unique<RecordFieldForm>();
    ASSERT_TRUE(form->CreateView(*host, 1, {0, 0, 800, 400}));
    form->OnInitialUpdate();
    Record({{"24510", "$$aAbc"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    auto* edit = dynamic_cast<AFontEdit*>(form->FieldControl(1));
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    edit->SetSel(3, 3);
    host->SetFocus();
    EXPECT_EQ(form->FocusedField(), 1);
    const std::u16string text = u"\u05D0yz";
    const int before = win::BeepCount();
    EXPECT_EQ(form->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(text.c_str()), 0), 1);
    EXPECT_EQ(form->FieldValue(1), "Abc\u05D0y");
    EXPECT_EQ(win::BeepCount() - before, 1);
    EXPECT_EQ(form->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(text.c_str()), 0), 0);
    EXPECT_EQ(form->FieldValue(1), "Abc\u05D0y");
}

// 0x548 switches the focused field's grey caret while the focus is elsewhere
// (on the on-screen keyboard); without a focused field it goes nowhere.
TEST_F(FieldFormTest, GreyCaretOfTheFocusedField) {
    session.TableFile("LIB01", "245_XX.eng", "$2 _5 _10\n###\nF ab\n");
    Record({{"24510", "$$aAbc$$bDef"}}, 0);
    ASSERT_EQ(form->ShowDocumentScreen(document.get()), 1);
    auto* second = dynamic_cast<AUnicodeEdit*>(form->FieldControl(2));
    auto* first = dynamic_cast<AUnicodeEdit*>(form->FieldControl(1));
    ASSERT_NE(second, nullptr);
    second->SetFocus();
    host->SetFocus();
    EXPECT_FALSE(second->GreyCaret());
    form->Send(win::msg::MouseFocus, 1, 0);
    EXPECT_TRUE(second->GreyCaret());
    EXPECT_FALSE(first->GreyCaret());
    form->Send(win::msg::MouseFocus, 0, 0);
    EXPECT_FALSE(second->GreyCaret());
    // Hidden, the form shows no caret.
    form->Show(false);
    form->Send(win::msg::MouseFocus, 1, 0);
    EXPECT_FALSE(second->GreyCaret());
    form->Show(true);
    form->Send(win::msg::EditFocusPassed, 0, 0);
    EXPECT_EQ(form->Send(win::msg::MouseFocus, 1, 0), 0);
    EXPECT_FALSE(second->GreyCaret());
    EXPECT_FALSE(first->GreyCaret());
}

}  // namespace
}  // namespace vorla::catalog::test
