// The definition-file reader, from files, without a window.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "services/dialog/ServiceDefinition.h"

namespace {

// Every line ends in a newline because the reader takes its input line by line: the failure cases
// below expect lastError to hold one whole line. ReadBody puts the controls under test between
// this opening and the closing service tag.
const char* const kHead = "<?xml version=\"1.0\"?>\n<service>\n";

// Gives a fixed moment in local time, so the expected date and time strings hold in any time zone.
// The minute matters too: the time style case in DateValues expects "1234" from 12:34.
std::time_t LocalNoon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_min = 34;
    // A negative value makes mktime work out daylight saving for that date itself; zero would
    // shift the hour wherever summer time applies.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Supplies the values the expectations rest on: ABC50 turns up in filters, JSMITH replaces
// USER-NAME, and HEB at index 1 is why the report language list selects 1. Changing one of them
// means changing the cases that quote it.
ServiceReadContext Context() {
    ServiceReadContext c;
    c.libraryCode = "ABC50";
    c.userName = "JSMITH";
    c.now = LocalNoon(2026, 1, 15);
    c.languages = {{"ENG", "English"}, {"HEB", "Hebrew"}};
    c.currentLanguage = "HEB";
    return c;
}

// One control element holding `body`.
std::string Control(const std::string& body) { return "<control>\n" + body + "\n</control>\n"; }

// Keeps the status together with the definition, since a failed read is still inspected:
// lastError, and the rows finished before the failure, stay in d.
struct Read {
    int ok = 0;
    ServiceDefinition d;
};

// The context is taken by value and built anew for each call that leaves it out, so a test can
// alter its own copy without affecting another read.
Read ReadText(const std::string& text, ServiceReadContext context = Context()) {
    Read r;
    r.ok = ReadServiceDefinition(text, context, r.d);
    return r;
}

// The body has to end in a newline, or the closing service tag would land on the body's last line.
Read ReadBody(const std::string& body) { return ReadText(kHead + body + "</service>\n"); }

// An entry refers to its control by index into d.controls. A hidden entry has plan -1, which the
// cast turns into a huge index, so at() throws instead of reading out of bounds. The reference
// points into r and must not outlive it.
const ServiceControlPlan& PlanOf(const Read& r, std::size_t entry) {
    return r.d.controls.at(static_cast<std::size_t>(r.d.entries.at(entry).plan));
}

}  // namespace

// Empty lines ahead of the XML declaration are skipped, but a line of three spaces counts as a
// first line and fails, with the spaces kept in lastError. Empty input fails too and leaves
// lastError empty.
TEST(ServiceDefinitionTest, FirstLines) {
    struct Case {
        const char* text;
        int ok;
        const char* lastError;
    } cases[] = {
        {"\n\n<?xml version=\"1.0\"?>\n", 1, ""},
        {"<service>\n<?xml version=\"1.0\"?>\n", 0, "<service>"},
        {"   \n<?xml version=\"1.0\"?>\n", 0, "   "},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        Read r = ReadText(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.d.lastError, c.lastError) << c.text;
    }
}

// Blanks before a tag are dropped while the blank inside the title is kept. The second title has
// no closing tag: it is noted in lastError, yet the read succeeds and the first title stays.
TEST(ServiceDefinitionTest, HeaderFields) {
    Read r = ReadBody("   <title> Weekly report</title>\n<proc>p_weekly</proc>\n<title>broken\n"
                      "<ignore_print_id>Y</ignore_print_id>\n<allow_online>N</allow_online>\n");
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.d.title, " Weekly report");
    EXPECT_EQ(r.d.proc, "p_weekly");
    EXPECT_EQ(r.d.lastError, "<title>broken");
    EXPECT_EQ(r.d.ignorePrintId, 1);
    EXPECT_EQ(r.d.ignoreFormLanguage, 0);
    EXPECT_EQ(r.d.allowOnline, 1);
}

// Either case of Y swaps the library for the context's adminLibrary and sets showPrintAdm to 0; N
// keeps the context's own library and leaves the flag at 1.
TEST(ServiceDefinitionTest, AdminLibrary) {
    for (const char* value : {"Y", "y", "N"}) {
        ServiceReadContext c = Context();
        c.adminLibrary = "ADM50";
        Read r = ReadText(std::string(kHead) + "<admin_library>" + value + "</admin_library>\n", c);
        ASSERT_EQ(r.ok, 1);
        bool taken = std::string(value) != "N";
        EXPECT_EQ(r.d.libraryCode, taken ? "ADM50" : "ABC50");
        EXPECT_EQ(r.d.showPrintAdm, taken ? 0 : 1);
    }
}

// An argname is a P and a number; 999 is accepted and 1000 is not. lastError differs by the kind
// of failure: "7" and "P1000" are reported as they stand, while "Px" and the number too long for
// an int leave it empty.
TEST(ServiceDefinitionTest, Argnames) {
    struct Case {
        const char* argname;
        int ok;
        int argNumber;
        const char* lastError;
    } cases[] = {
        {"P7", 1, 7, ""}, {"P12", 1, 12, ""}, {"7", 0, 0, "7"}, {"Px", 0, 0, ""}, {"P99999999999", 0, 0, ""},
        {"P999", 1, 999, ""}, {"P1000", 0, 0, "P1000"},
    };
    for (const Case& c : cases) {
        Read r = ReadBody(Control(std::string("<edit>\n<argname>") + c.argname + "</argname>\n</edit>"));
        EXPECT_EQ(r.ok, c.ok) << c.argname;
        EXPECT_EQ(r.d.lastError, c.lastError) << c.argname;
        // A failed control may leave no entry, and at(0) would then throw, so the number is looked
        // at after a successful read alone.
        if (c.ok) {
            EXPECT_EQ(r.d.entries.at(0).argNumber, c.argNumber);
        }
    }
}

// Each radio item becomes an entry of its own, and all three share the argument number of the
// group. One button ends up checked in each case: the one matching the default, or else the first.
TEST(ServiceDefinitionTest, RadioAndCheckboxDefaults) {
    // The default line comes before the items, so the reader knows it by the time it meets each
    // value.
    auto radio = [](const char* defaultLine) {
        return Control(std::string("<radio>\n<argname>P1</argname>\n") + defaultLine +
                       "<source>explicit</source>\n"
                       "<ritem>\n<value>A</value>\n<display>First</display>\n</ritem>\n"
                       "<ritem>\n<value>B</value>\n<display>Second</display>\n</ritem>\n"
                       "<ritem>\n<value>C</value>\n<display>Third</display>\n</ritem>\n</radio>");
    };
    struct Case {
        std::string body;
        bool checked[3];
    } cases[] = {
        {radio(""), {true, false, false}},
        {radio("<default>B</default>\n"), {false, true, false}},
        {radio("<default>Z</default>\n"), {true, false, false}},  // the group fix-up
    };
    for (const Case& c : cases) {
        Read r = ReadBody(c.body);
        ASSERT_EQ(r.ok, 1);
        // Stops the test here if the count is wrong, because the loop below indexes the entries
        // without a bounds check.
        ASSERT_EQ(r.d.entries.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(PlanOf(r, i).checked, c.checked[i]) << i;
            EXPECT_EQ(r.d.entries[i].isRadio, 1);
            EXPECT_EQ(r.d.entries[i].argNumber, 1);
        }
        // Only the first button of the group carries the group start; the second must not, or it
        // would begin a group of its own.
        EXPECT_TRUE(PlanOf(r, 0).groupStart);
        EXPECT_FALSE(PlanOf(r, 1).groupStart);
    }

    // A checkbox item without value and default starts checked; items keep the last
    // value and argname until a line sets them again.
    Read r = ReadBody(Control("<checkbox>\n<label>Options</label>\n<source>explicit</source>\n"
                              "<citem>\n<argname>P2</argname>\n<display>Empty</display>\n</citem>\n"
                              "<citem>\n<value>X</value>\n<display>X</display>\n</citem>\n"
                              "<citem>\n<argname>P3</argname>\n<default>X</default>\n</citem>\n</checkbox>"));
    ASSERT_EQ(r.ok, 1);
    ASSERT_EQ(r.d.entries.size(), 3u);
    // The second item sets value X but has no default, so it is unchecked and still has argument 2
    // from the first. The third keeps X, and its default X matches, so it is checked under
    // argument 3.
    EXPECT_TRUE(PlanOf(r, 0).checked);
    EXPECT_FALSE(PlanOf(r, 1).checked);
    EXPECT_TRUE(PlanOf(r, 2).checked);
    EXPECT_EQ(r.d.entries[1].argNumber, 2);
    EXPECT_EQ(r.d.entries[2].argNumber, 3);
    EXPECT_EQ(r.d.entries[2].itemValue, "X");
    EXPECT_EQ(r.d.rows.at(0).labelText, "Options");

    // A checkbox item closed before any argname fails; so does a radio without argname.
    EXPECT_EQ(ReadBody(Control("<checkbox>\n<source>explicit</source>\n<citem>\n</citem>\n</checkbox>")).ok, 0);
    EXPECT_EQ(ReadBody(Control("<radio>\n<source>explicit</source>\n</radio>")).ok, 0);
    // Without "explicit" nothing is built.
    Read none = ReadBody(Control("<radio>\n<argname>P1</argname>\n<source>TABLE</source>\n</radio>"));
    // Another source is no failure: the read returns 1 and the control simply adds no entries,
    // unlike the two cases above, which return 0.
    EXPECT_EQ(none.ok, 1);
    EXPECT_TRUE(none.d.entries.empty());
}

// The number needs two digits after the P: "P05" gives 5 and "P12" gives 12, while "P5" gives 0
// without failing the read. The combo takes its id from the affected range in all three cases,
// even when the number is 0.
TEST(ServiceDefinitionTest, AffectedField) {
    struct Case {
        const char* value;
        int affected;
    } cases[] = {{"P5", 0}, {"P05", 5}, {"P12", 12}};
    for (const Case& c : cases) {
        Read r = ReadBody(Control(std::string("<expand_combo>\n<argname>P1</argname>\n<source>SUB-LIBRARY</source>\n"
                                              "<affected_field>") +
                                  c.value + "</affected_field>\n</expand_combo>"));
        ASSERT_EQ(r.ok, 1) << c.value;
        EXPECT_EQ(r.d.entries.at(0).affectedArg, c.affected);
        EXPECT_EQ(r.d.entries.at(0).controlId, kFirstAffectedComboId);
        EXPECT_EQ(PlanOf(r, 0).filter, "ABC50");
    }
    // An empty affected field fails the whole read, whereas the one-digit "P5" above is let
    // through.
    EXPECT_EQ(ReadBody(Control("<expand_combo>\n<argname>P1</argname>\n<source>X</source>\n"
                               "<affected_field></affected_field>\n</expand_combo>"))
                  .ok,
              0);
}

// From 15 January 2026, W1 back is seven days, the 8th, and D3 forward is the 18th. An unknown
// unit, a count that is no number or an offset out of range falls back to the current date. Other
// text is cut to eight characters, so "CURRENTLY" becomes "CURRENTL". The count 2147483647 times
// seven would not fit a 32-bit int.
TEST(ServiceDefinitionTest, DateValues) {
    struct Case {
        const char* value;
        const char* timeStyle;
        const char* expected;
    } cases[] = {
        {"CURRENT", "", "20260115"},
        {"CURRENT", "<time_style>Y</time_style>\n", "1234"},
        {"CURRENT-W1", "", "20260108"},
        {"CURRENT+D3", "", "20260118"},
        {"CURRENT+X3", "", "20260115"},
        {"CURRENT-Dx", "", "20260115"},
        {"CURRENT+D99999999", "", "20260115"},  // past the range of dates
        {"CURRENT-W2147483647", "", "20260115"},
        {"CURRENTLY", "", "CURRENTL"},
        {"2025123199", "", "20251231"},
    };
    for (const Case& c : cases) {
        Read r = ReadBody(Control(std::string("<date_time>\n<argname>P1</argname>\n<value>") + c.value +
                                  "</value>\n" + c.timeStyle + "</date_time>"));
        ASSERT_EQ(r.ok, 1) << c.value;
        // The text shown in the control and the value held by the entry have to agree, so both are
        // compared with the same string.
        EXPECT_EQ(PlanOf(r, 0).text, c.expected) << c.value;
        EXPECT_EQ(r.d.entries[0].itemValue, c.expected) << c.value;
    }
}

// A hidden control has a value but nothing to display: its plan stays -1, so PlanOf must not be
// used on it, and the row ignores the label. USER-NAME is replaced by the user name from the
// context.
TEST(ServiceDefinitionTest, HiddenUserName) {
    Read r = ReadBody(Control("<hidden>\n<label>Ignored</label>\n<argname>P4</argname>\n<value>USER-NAME</value>\n</hidden>"));
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.d.entries.at(0).isHidden, 1);
    EXPECT_EQ(r.d.entries[0].value, "JSMITH");
    EXPECT_EQ(r.d.entries[0].plan, -1);
    EXPECT_FALSE(r.d.rows.at(0).hasLabel);
}

TEST(ServiceDefinitionTest, RowsAndStrayLabels) {
    // A label directly inside control labels nothing; the last label of an element wins.
    Read r = ReadBody(Control("<label>Stray</label>\n<edit>\n<label>One</label>\n<argname>P1</argname>\n</edit>\n"
                              "<checkbox>\n<label>Two</label>\n<argname>P2</argname>\n<source>explicit</source>\n"
                              "<citem>\n<value>Y</value>\n</citem>\n</checkbox>"));
    ASSERT_EQ(r.ok, 1);
    // One control element makes one row, however many elements it holds.
    ASSERT_EQ(r.d.rows.size(), 1u);
    EXPECT_EQ(r.d.rows[0].labelText, "Two");
    // One plan comes from the edit and one from the single checkbox item.
    EXPECT_EQ(r.d.rows[0].plans.size(), 2u);
    Read stray = ReadBody(Control("<label>Stray</label>"));
    EXPECT_EQ(stray.ok, 1);
    // The row itself still exists, as at(0) shows; it just has no label.
    EXPECT_FALSE(stray.d.rows.at(0).hasLabel);

    // u_edit and edit make the same control.
    Read a = ReadBody(Control("<edit>\n<argname>P1</argname>\n<size>10</size>\n<char_case>u</char_case>\n"
                              "<default>abc</default>\n</edit>"));
    Read b = ReadBody(Control("<u_edit>\n<argname>P1</argname>\n<size>10</size>\n<char_case>u</char_case>\n"
                              "<default>abc</default>\n</u_edit>"));
    ASSERT_EQ(a.ok, 1);
    ASSERT_EQ(b.ok, 1);
    EXPECT_EQ(PlanOf(a, 0).maxLength, PlanOf(b, 0).maxLength);
    // The lower-case "u" of the definition is stored as a capital. The reader leaves the default
    // text as written, so "abc" is not upper-cased at this point.
    EXPECT_EQ(PlanOf(a, 0).charCase, 'U');
    EXPECT_EQ(PlanOf(b, 0).charCase, 'U');
    EXPECT_EQ(PlanOf(b, 0).text, "abc");
}

// The second control and edit opening tags are swallowed as well, so the closing tags at the end
// finish the first edit. That leaves one row and one entry, with label and argument number
// overwritten by the later lines: 2 instead of 1.
TEST(ServiceDefinitionTest, MissingClosingTag) {
    // The edit reads on to the end: "</control>" and the later label are its own lines.
    Read r = ReadBody("<control>\n<edit>\n<label>First</label>\n<argname>P1</argname>\n</control>\n"
                      "<control>\n<edit>\n<label>Second</label>\n<argname>P2</argname>\n</edit>\n</control>\n");
    ASSERT_EQ(r.ok, 1);
    ASSERT_EQ(r.d.rows.size(), 1u);
    EXPECT_EQ(r.d.rows[0].labelText, "Second");
    EXPECT_EQ(r.d.entries.size(), 1u);
    EXPECT_EQ(r.d.entries[0].argNumber, 2);
}

// lastError may hold the whole line, only the value ("0" for the size), or nothing. A combo with a
// bad argname leaves it empty, although the same mistake in an edit reports the value. A control
// that fails adds no row.
TEST(ServiceDefinitionTest, FailingElements) {
    struct Case {
        const char* body;
        const char* lastError;
    } cases[] = {
        {"<edit>\n<label>Broken\n</edit>", "<label>Broken"},
        {"<edit>\n<label>No argname</label>\n</edit>", ""},
        {"<expand_edit>\n<argname>P1</argname>\n<source></source>\n</expand_edit>", "<source></source>"},
        {"<expand_edit>\n<argname>P1</argname>\n</expand_edit>", ""},
        {"<combo>\n<argname>P1</argname>\n<size>0</size>\n<cbitem>\n<value>A</value>\n</cbitem>\n</combo>", "0"},
        {"<combo>\n<argname>P1</argname>\n<value>A</value>\n</combo>", "<value>A</value>"},
        {"<combo>\n<argname>P1</argname>\n<cbitem>\n<cbitem>\n</combo>", "<cbitem>"},
        {"<combo>\n<argname>1</argname>\n</combo>", ""},
        {"<expand_checkbox>\n<argname>P1</argname>\n</expand_checkbox>", "</expand_checkbox>"},
        {"<expand_combo>\n<argname>P1</argname>\n<source>X</source>\n<empty_line></empty_line>\n</expand_combo>",
         "<empty_line></empty_line>"},
    };
    for (const Case& c : cases) {
        Read r = ReadBody(Control(c.body));
        EXPECT_EQ(r.ok, 0) << c.body;
        EXPECT_EQ(r.d.lastError, c.lastError) << c.body;
        EXPECT_TRUE(r.d.rows.empty()) << c.body;
    }

    // The same element reads well with a library in the context, as CodeListFilters shows, so the
    // missing library code is what fails here.
    ServiceReadContext noLibrary = Context();
    noLibrary.libraryCode.clear();
    EXPECT_EQ(ReadText(kHead + Control("<expand_edit>\n<argname>P1</argname>\n<source>X</source>\n</expand_edit>"),
                       noLibrary)
                  .ok,
              0);
    // The report language list is filled from the context, so with no languages the control fails
    // instead of coming out empty.
    ServiceReadContext noLanguages = Context();
    noLanguages.languages.clear();
    EXPECT_EQ(ReadText(kHead + Control("<report_lng>\n<argname>P1</argname>\n</report_lng>"), noLanguages).ok, 0);
}

// Five controls are read in one go, so entry n belongs to the n-th control: drop-down, explicit
// check list, base list, report language and label only.
TEST(ServiceDefinitionTest, CombosAndLists) {
    Read r = ReadBody(Control("<drop_down>\n<argname>P1</argname>\n<default>B</default>\n<size></size>\n"
                              "<cbitem>\n<display>Alpha</display>\n<value>A</value>\n</cbitem>\n"
                              "<cbitem>\n<display>Beta</display>\n<value>B</value>\n</cbitem>\n</drop_down>") +
                      Control("<expand_checkbox>\n<argname>P2</argname>\n<source>explicit</source>\n"
                              "<citem>\n<value>ABCDEFG</value>\n<display>Long code</display>\n</citem>\n"
                              "</expand_checkbox>") +
                      Control("<expand_checkbox>\n<source>BASE-LIST</source>\n<empty_line>none_zz</empty_line>\n"
                              "<argname>P3</argname>\n</expand_checkbox>") +
                      Control("<report_lng>\n<argname>P4</argname>\n</report_lng>") +
                      Control("<label_only>\n<label>Heading</label>\n</label_only>"));
    ASSERT_EQ(r.ok, 1) << r.d.lastError;
    ASSERT_EQ(r.d.entries.size(), 5u);
    // The selection counts from 0: default B matches the second item, although the default is read
    // before the items exist.
    EXPECT_EQ(PlanOf(r, 0).selected, 1);
    // An empty size falls back to 256; a size of 0 is a failure, as FailingElements shows.
    EXPECT_EQ(PlanOf(r, 0).maxLength, 256);
    // A value of a check list is cut to five characters, so "ABCDEFG" loses its last two.
    EXPECT_EQ(PlanOf(r, 1).items.at(0).value, "ABCDE");
    EXPECT_EQ(PlanOf(r, 2).filter, "ABC50");
    EXPECT_EQ(PlanOf(r, 2).emptyLine, kEmptyLineNoneZz);
    // HEB, the current language, is the second one in the context.
    EXPECT_EQ(PlanOf(r, 3).selected, 1);
    EXPECT_TRUE(r.d.entries[4].labelOnly);
    // The number -1 marks an entry that carries no argument; the value lists leave such an entry
    // out.
    EXPECT_EQ(r.d.entries[4].argNumber, -1);
}

// Guards the control id ranges: each kind of control has a fixed block of ids, and a definition
// that needs more must fail before it runs into the next block.
TEST(ServiceDefinitionTest, PickersAndIdLimits) {
    const char* kinds[] = {"budget_code", "vendor_code", "borrower_code", "supplier_code",
                           "shelf_report_no", "staff_code", "partner_code"};
    for (int n = 0; n < 7; ++n) {
        std::string body;
        for (int i = 0; i < 6; ++i) {
            body += Control(std::string("<") + kinds[n] + ">\n<argname>P" + std::to_string(i + 1) + "</argname>\n</" +
                            kinds[n] + ">");
        }
        Read r = ReadBody(body);
        EXPECT_EQ(r.ok, 0) << kinds[n];  // the sixth of a kind
        // The five controls finished before the failing sixth are kept, so a failed read can leave
        // a partly filled definition.
        ASSERT_EQ(r.d.rows.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const ServiceControlPlan& plan = PlanOf(r, static_cast<std::size_t>(i));
            EXPECT_EQ(plan.pickerNumber, n + 1);
            // Each kind owns five button ids in a row, in the order of the kinds array. The fourth
            // borrower_code has n 2 and i 3, so 731 + 10 + 3 = 744; the last id of all is 731 + 30
            // + 4 = 765.
            EXPECT_EQ(plan.buttonId, 731 + n * 5 + i);
        }
        EXPECT_NE(r.d.lastError.find(kinds[n]), std::string::npos);
    }

    // Control ids stop before the label ids.
    std::string many;
    // All of them use P1, since several controls may share an argument number; only the count is
    // under test.
    for (int i = 0; i < kMaxDefinitionControls; ++i) many += Control("<edit>\n<label>L</label>\n<argname>P1</argname>\n</edit>");
    Read fits = ReadBody(many);
    ASSERT_EQ(fits.ok, 1);
    // The last id leaves exactly kRunTimeControlIds numbers free below the first label id.
    // Changing one of these constants without the others breaks this equation.
    EXPECT_EQ(fits.d.controls.back().id, kFirstServiceLabelId - 1 - kRunTimeControlIds);
    Read tooMany = ReadBody(many + Control("<edit>\n<argname>P1</argname>\n</edit>"));
    EXPECT_EQ(tooMany.ok, 0);
    EXPECT_NE(tooMany.d.lastError.find(std::to_string(kMaxDefinitionControls)), std::string::npos);

    // Affected combos stop before the first control id.
    std::string combos;
    // The comparison includes the limit, so one combo more than allowed is written and the read
    // has to fail on the last.
    for (int i = 0; i <= kMaxAffectedCombos; ++i) {
        combos += Control("<expand_drop_down>\n<argname>P1</argname>\n<source>X</source>\n"
                          "<affected_field>P02</affected_field>\n</expand_drop_down>");
    }
    Read affected = ReadBody(combos);
    EXPECT_EQ(affected.ok, 0);
    // The last combo accepted sits right below the first ordinary control id, so the two ranges
    // touch without overlapping.
    EXPECT_EQ(affected.d.controls.back().id, kFirstServiceControlId - 1);
    EXPECT_NE(affected.d.lastError.find(std::to_string(kMaxAffectedCombos)), std::string::npos);

    // The 31st expand edit.
    std::string edits;
    for (int i = 0; i <= kMaxExpandEdits; ++i) {
        edits += Control("<expand_edit>\n<argname>P1</argname>\n<source>SUB-LIBRARY-AUT</source>\n</expand_edit>");
    }
    Read expand = ReadBody("<proc>p_run</proc>\n" + edits);
    EXPECT_EQ(expand.ok, 0);
    EXPECT_EQ(expand.d.controls.front().filter, "ABC50,p_run");
    // Button ids run on from the first expand button, and the last one built belongs to the last
    // edit allowed, as the one after it is refused.
    EXPECT_EQ(expand.d.controls.back().buttonId, kFirstExpandButtonId + kMaxExpandEdits - 1);
}

// The filter of a code list: the library for the sub-library and order-unit tables (and the
// base tables of a check list), and for the authorised sub-library tables of every kind a
// comma and the procedure (at most 30 bytes) after it; the whole filter holds at most 35 bytes.
TEST(ServiceDefinitionTest, CodeListFilters) {
    // In the long case the procedure is cut to 30 bytes, ending in "byte". "ABC50," takes 6 bytes
    // more, which makes 36, so the limit of 35 drops one further byte and the filter ends in
    // "byt". BASE-LIST gives a filter to a check list but none to an edit, and ORDER-UNIT-AUT
    // takes no procedure despite its ending.
    struct Case {
        const char* kind;
        const char* source;
        const char* proc;
        const char* filter;
    } cases[] = {
        {"expand_combo", "SUB-LIBRARY", "p_run", "ABC50"},
        {"expand_combo", "SUB-LIBRARY-AUT", "p_run", "ABC50,p_run"},
        {"expand_drop_down", "SUB-LIBRARY-CASH-AUT", "p_run", "ABC50,p_run"},
        {"expand_edit", "SUB-LIBRARY-RR-AUT", "p_run", "ABC50,p_run"},
        {"expand_edit", "BASE-LIST", "p_run", ""},
        {"expand_checkbox", "BASE-LIST", "p_run", "ABC50"},
        {"expand_checkbox", "SUB-LIBRARY-PICKUP-AUT", "p_run", "ABC50,p_run"},
        {"expand_checkbox", "SUB-LIBRARY-BOR-AUT", "p_procedure_name_of_forty_bytes_xxxxxxx",
         "ABC50,p_procedure_name_of_forty_byt"},  // 35 bytes in all
        {"expand_combo", "ORDER-UNIT-AUT", "p_run", "ABC50"},
    };
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        Read r = ReadBody(std::string("<proc>") + c.proc + "</proc>\n" +
                          Control("<" + kind + ">\n<argname>P1</argname>\n<source>" + c.source + "</source>\n</" +
                                  kind + ">"));
        ASSERT_EQ(r.ok, 1) << c.kind << " " << c.source << " " << r.d.lastError;
        EXPECT_EQ(PlanOf(r, 0).filter, c.filter) << c.kind << " " << c.source;
    }
}

TEST(ServiceDefinitionTest, ReadsFilesWholeInTheCodePage) {
    vorla::test::TempDir dir;
    const std::string path = (dir.path() / "service.xml").string();
    // Far longer than the other lines, to show that a line read from a file is not cut or split.
    std::string longDefault(5000, 'x');
    {
        // Binary mode writes the carriage return and the single byte e9 unchanged. The enclosing
        // block closes the stream, so the text is on disk before the reader opens the file.
        std::ofstream out(path, std::ios::binary);
        out << kHead << "<title>Caf\xe9</title>\r\n"
            << Control("<edit>\n<argname>P1</argname>\n<default>" + longDefault + "</default>\n</edit>");
    }
    ServiceDefinition d;
    ASSERT_EQ(ReadServiceDefinitionFile(path, Context(), d), 1);
    // The one byte e9 comes back as the two UTF-8 bytes c3 a9, and the carriage return at the
    // line's end is not part of the title.
    EXPECT_EQ(d.title, "Caf\xc3\xa9");
    EXPECT_EQ(d.controls.at(0).text, longDefault);
    // The file is left as it was.
    std::ifstream in(path, std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "<?xml version=\"1.0\"?>");

    ServiceDefinition missing;
    // A file that cannot be opened returns 0 with lastError empty, just like empty text, so
    // lastError alone does not tell the two apart.
    EXPECT_EQ(ReadServiceDefinitionFile((dir.path() / "none.xml").string(), Context(), missing), 0);
    EXPECT_EQ(missing.lastError, "");
}

// Entries are sorted by argument number, and those with equal numbers keep their order. A missing
// number is filled with an empty string in both lists. A radio group gives one value; with nothing
// checked it is a blank in the values but empty in the parameters. No entries still give one empty
// string.
TEST(ServiceValueListsTest, OrderGroupsAndBlanks) {
    // An unchecked radio button is stood for by an empty value, which is how the groups below tell
    // which button counts.
    auto entry = [](int arg, std::string value, int radio = 0) {
        ServiceControlEntry e;
        e.argNumber = arg;
        e.value = std::move(value);
        e.isRadio = radio;
        return e;
    };
    struct Case {
        const char* name;
        std::vector<ServiceControlEntry> entries;
        std::vector<std::string> values, parameters;
    } cases[] = {
        {"1 and 3 without 2", {entry(3, "c"), entry(1, "a")}, {"a", "", "c"}, {"a", "", "c"}},
        {"shared numbers in definition order", {entry(2, "y"), entry(1, "x"), entry(2, "z")}, {"x", "y", "z"}, {"x", "y", "z"}},
        {"radio group: the checked button", {entry(1, "", 1), entry(1, "B", 1), entry(2, "e")}, {"B", "e"}, {"B", "e"}},
        {"radio group with nothing checked", {entry(1, "", 1), entry(1, "", 1), entry(2, "e")}, {" ", "e"}, {"", "e"}},
        {"label_only dropped", {entry(-1, "ignored"), entry(1, "a")}, {"a"}, {"a"}},
        {"no entries", {}, {""}, {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> values, parameters;
        // The lists are built from the ordered entries, not from the definition order, so this
        // call has to come first.
        const auto ordered = BuildOrderedEntries(c.entries);
        BuildValueLists(ordered, values, parameters);
        EXPECT_EQ(values, c.values) << c.name;
        EXPECT_EQ(parameters, c.parameters) << c.name;
    }
}

// A comma ends a piece instead of separating two: "a,,b," gives three pieces and no fourth after
// the last comma, "," gives one empty piece, and empty text gives none. The parentheses around the
// expected vectors keep the macro from splitting them at their commas.
TEST(ServiceValueListsTest, SplitParameterStrings) {
    EXPECT_EQ(SplitParameterString("a,,b,"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitParameterString("x"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(SplitParameterString(","), (std::vector<std::string>{""}));
    EXPECT_TRUE(SplitParameterString("").empty());
}
