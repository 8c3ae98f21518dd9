// The service dialog built from definition files: every kind of control, the title and
// buttons, the help button without a help file, the first input focused by the timer,
// PrintAdm stored on close, a failing definition, tall definitions scrolling with the
// buttons in place, and snapshots in both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "forms/FullText.h"
#include "forms/VorlaEdit.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/WindowScrollBars.h"
#include "services/dialog/AServiceDlg.h"
#include "services/dialog/SrvHistoryDlg.h"
#include "shell/ServicesHistory.h"
#include "support/TempDir.h"
#include "support/TextTablesSession.h"

namespace {

using namespace vorla::win;
namespace cmd = vorla::win::cmd;

const char* const kEveryKind = R"(<?xml version="1.0"?>
<service>
<title>Overdue letters</title>
<proc>p_overdue</proc>
<allow_online>Y</allow_online>
<control>
<edit>
<label>Report name</label>
<argname>P1</argname>
<size>30</size>
<default>weekly</default>
</edit>
</control>
<control>
<edit_num>
<label>Days overdue</label>
<argname>P2</argname>
</edit_num>
</control>
<control>
<radio>
<label>Order</label>
<argname>P3</argname>
<default>D</default>
<source>explicit</source>
<ritem>
<value>T</value>
<display>By title</display>
</ritem>
<ritem>
<value>D</value>
<display>By due date</display>
</ritem>
</radio>
</control>
<control>
<checkbox>
<label>Include</label>
<source>explicit</source>
<citem>
<argname>P4</argname>
<value>Y</value>
<display>Lost items</display>
</citem>
</checkbox>
</control>
<control>
<drop_down>
<label>Format</label>
<argname>P5</argname>
<default>PDF</default>
<cbitem>
<display>Plain text</display>
<value>TXT</value>
</cbitem>
<cbitem>
<display>Portable document</display>
<value>PDF</value>
</cbitem>
</drop_down>
</control>
<control>
<expand_checkbox>
<label>Sub-libraries</label>
<argname>P6</argname>
<source>explicit</source>
<citem>
<value>MAIN</value>
<display>Main library</display>
</citem>
<citem>
<value>BRAN</value>
<display>Branch</display>
</citem>
</expand_checkbox>
</control>
<control>
<date_time>
<label>From date</label>
<argname>P7</argname>
<value>CURRENT-W1</value>
</date_time>
</control>
<control>
<vendor_code>
<label>Vendor</label>
<argname>P8</argname>
<size>20</size>
</vendor_code>
</control>
<control>
<report_lng>
<label>Language</label>
<argname>P9</argname>
</report_lng>
</control>
<control>
<label_only>
<label>Staff only</label>
</label_only>
</control>
<control>
<hidden>
<argname>P10</argname>
<value>USER-NAME</value>
</hidden>
</control>
</service>
)";

class ServiceDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApplication();
        const auto tab = dir_.path() / "root" / "vorlacom" / "tab";
        std::filesystem::create_directories(tab);
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab", tab,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::ofstream(tab / "conv_lng.dat", std::ios::binary) << "ENG L English\nARA R Arabic\n";
        SetProgramKind(kProgramCirculation);
        SetInstallRoot((dir_.path() / "root").string());
        SetProfileDirectory((dir_.path() / "profile").string());
        SetStaffUser("JSMITH");
        std::filesystem::create_directories(dir_.path() / "profile" / "vorlacom" / "tab");
        std::filesystem::create_directories(dir_.path() / "profile" / "pelvo" / "tab");
        textTables_.emplace();
    }
    void TearDown() override {
        textTables_.reset();
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir_.path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::unique_ptr<AServiceDlg> Open(const std::string& definition, const std::string& help = "") {
        auto dialog = std::make_unique<AServiceDlg>(nullptr, "ABC50", "", Write("service.xml", definition), help,
                                                    "overdue.xml", "", 0);
        return dialog;
    }
    void Shoot(Window& w, const std::string& name) {
        const char* folder = std::getenv("VORLA_SERVICES_SNAPSHOTS");
        const auto out = folder != nullptr ? std::filesystem::path(folder) / name : dir_.path() / name;
        EXPECT_TRUE(SaveWindowImage(w, out.string())) << name;
    }

    vorla::test::TempDir dir_;
    std::optional<vorla::test::TextTablesSession> textTables_;
};

}  // namespace

TEST_F(ServiceDialogTest, EveryKindOfControl) {
    auto dialog = Open(kEveryKind);
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_FALSE(dialog->IsEnded());
    const ServiceDefinition& d = dialog->Definition();
    EXPECT_EQ(dialog->Text(), "Overdue letters - ABC50");
    ASSERT_EQ(d.rows.size(), 11u);
    for (const ServiceControlEntry& entry : d.entries) {
        if (entry.plan >= 0) {
            ASSERT_NE(entry.window, nullptr);
            EXPECT_TRUE(entry.window->IsWindow());
        }
    }
    EXPECT_EQ(d.entries.at(0).window->Text(), "weekly");
    EXPECT_EQ(d.entries.back().value, "JSMITH");  // hidden USER-NAME
    EXPECT_EQ(static_cast<Button*>(d.entries.at(3).window)->GetCheck(), 1);  // "By due date"
    // A list of its own items scrolls its text like the table combos.
    EXPECT_NE(d.rows[4].controls[0]->Style() & style::ComboAutoHScroll, 0u);
    EXPECT_FALSE(dialog->Item(cmd::Help)->IsEnabled());                      // no help file
    EXPECT_TRUE(dialog->Item(kServiceOnLine)->IsVisible());
    EXPECT_FALSE(dialog->Item(kServicePrintAdm)->IsVisible());
    EXPECT_EQ(static_cast<Button*>(dialog->Item(kServiceAddToHistory))->GetCheck(), 1);
    // Rows stand one below the other left of the button column.
    const Rect first = d.rows[0].controls[0]->WindowRect();
    const Rect second = d.rows[1].controls[0]->WindowRect();
    EXPECT_GT(second.top, first.top);
    EXPECT_LT(first.right, dialog->Item(cmd::Ok)->WindowRect().left);

    // The minimum width holds.
    const int cw = dialog->Item(cmd::Cancel)->WindowRect().Width();
    EXPECT_EQ(MinimumTrackSize(*dialog).cx, 2 * dialog->StaticWidth() + cw + VScrollBarWidth() + 35);

    // The timer focuses the first input.
    dialog->Send(msg::Timer, 1);
    EXPECT_EQ(Window::Focus(), d.entries.at(0).window);

    Shoot(*dialog, "service_ltr.png");
    dialog->Send(msg::Close);
    std::string value;
    ReadProgramGuiSysSetting("Services", "PrintAdm", "", value, 4, 1, 0);
    EXPECT_EQ(value, "N");  // hidden PrintAdm
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "service.xml"));
}

// Where the rows and the run-time block stand, in client pixels: the controls end ten
// pixels short of the separator line, a long edit leaves room for its text button inside
// that width, a check list is as high as its lines, and the run-time block stands in rows
// of its own (when, at what hour, library, print target, language) with the combos as
// wide as the label column.
TEST_F(ServiceDialogTest, TheRowsAndTheRunTimeBlockKeepTheirPlaces) {
    auto dialog = Open(R"(<?xml version="1.0"?>
<service>
<title>Layout</title>
<proc>p_layout</proc>
<control>
<edit>
<label>Note</label>
<argname>P1</argname>
<size>150</size>
</edit>
</control>
<control>
<edit>
<label>Code</label>
<argname>P2</argname>
<size>10</size>
</edit>
</control>
<control>
<expand_checkbox>
<label>Kinds</label>
<argname>P3</argname>
<source>explicit</source>
<citem>
<value>A</value>
<display>First</display>
</citem>
<citem>
<value>B</value>
<display>Second</display>
</citem>
<citem>
<value>C</value>
<display>Third</display>
</citem>
</expand_checkbox>
</control>
</service>
)");
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_FALSE(dialog->IsEnded());
    // A child's window rectangle is in its parent's client coordinates.
    auto inClient = [](Window& child) { return child.WindowRect(); };
    const int sw = dialog->StaticWidth();
    const int ch = dialog->CtlHeight();
    const int cw = dialog->Item(cmd::Cancel)->WindowRect().Width();
    const int vs = VScrollBarWidth();
    const Rect client = dialog->ClientRect();
    const int x = sw + 15;
    const int k = client.Width() - cw - sw - vs - 45;
    ASSERT_GT(k, 40);
    const ServiceDefinition& d = dialog->Definition();

    // The separator line stands ten pixels left of the buttons; the controls end ten before it.
    const Rect ok = inClient(*dialog->Item(cmd::Ok));
    EXPECT_EQ(ok.left, client.right - cw - vs - 10);
    EXPECT_EQ(inClient(*dialog->Item(kServiceSeparator)).left, ok.left - 10);
    const Rect code = inClient(*d.rows[1].controls[0]);
    EXPECT_EQ(code.left, x);
    EXPECT_EQ(code.right, x + k);
    // The long edit and its text button share the width.
    auto* note = dynamic_cast<VorlaEdit*>(d.rows[0].controls[0]);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->GetFullTextButton(), nullptr);
    EXPECT_EQ(inClient(*note).right, x + k - kFullTextButtonWidth);
    EXPECT_LE(inClient(*note->GetFullTextButton()).right, x + k);
    // A check list is as high as its lines, its column as wide as the list.
    auto* kinds = dynamic_cast<ReportList*>(d.rows[2].controls[0]);
    ASSERT_NE(kinds, nullptr);
    const int n = kinds->GetItemCount();
    ASSERT_GE(n, 3);
    const int line = kinds->GetSubItemRect(0, 0).Height();
    ASSERT_GT(line, 0);
    EXPECT_EQ(inClient(*kinds).Height(), std::min(ch + 100, n * line + 4 + 2));
    EXPECT_EQ(kinds->GetColumnWidth(0), kinds->ClientRect().Width() - VScrollBarWidth());

    // The run-time block: one row each, the combos ten pixels right of the label column.
    const Rect when = inClient(*dialog->RunTimeCombo());
    const Rect at = inClient(*dialog->AtEdit());
    const Rect library = inClient(*dialog->LibraryCombo());
    ASSERT_NE(dialog->PrintIdCombo(), nullptr);
    ASSERT_NE(dialog->LanguageCombo(), nullptr);
    const Rect target = inClient(*dialog->PrintIdCombo());
    const Rect language = inClient(*dialog->LanguageCombo());
    EXPECT_EQ(when.top, inClient(*kinds).bottom + 5 + 8);
    for (const Rect& r : {when, at, library, target, language}) EXPECT_EQ(r.left, 10 + sw + 10);
    for (const Rect& r : {when, library, target, language}) EXPECT_EQ(r.Width(), sw);
    EXPECT_EQ(at.Width(), 50);
    EXPECT_EQ(at.top, when.top + ch + 5);
    EXPECT_EQ(library.top, at.top + ch + 10);
    EXPECT_EQ(target.top, library.top + ch + 5);
    EXPECT_EQ(language.top, target.top + ch + 10);
    // The computed window: the label column, a scroll bar and the buttons wide.
    EXPECT_EQ(dialog->FullRect().Width(), sw + vs + cw + 35);
    dialog->Destroy();
}

TEST_F(ServiceDialogTest, RightToLeftSnapshot) {
    const auto tab = dir_.path() / "root" / "vorlacom" / "tab";
    std::filesystem::copy(tab / "eng", tab / "ara",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    textTables_->languages->SelectLanguage(1);
    auto dialog = Open(kEveryKind);
    ASSERT_TRUE(dialog->CreateModeless());
    Shoot(*dialog, "service_rtl.png");
    dialog->Destroy();
}

TEST_F(ServiceDialogTest, FailingDefinitionShowsTheMessage) {
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);
    auto dialog = Open("<service>\n");
    dialog->CreateModeless();
    EXPECT_TRUE(dialog->IsEnded());
    EXPECT_TRUE(dialog->Definition().controls.empty());
}

TEST_F(ServiceDialogTest, TallDefinitionsScrollWithTheButtonsInPlace) {
    std::string text = "<?xml version=\"1.0\"?>\n<title>Tall</title>\n";
    for (int i = 1; i <= 60; ++i) {
        text += "<control>\n<edit>\n<label>Row " + std::to_string(i) + "</label>\n<argname>P" + std::to_string(i) +
                "</argname>\n</edit>\n</control>\n";
    }
    auto dialog = Open(text);
    ASSERT_TRUE(dialog->CreateModeless());
    const Rect work = WorkAreaRect();
    EXPECT_EQ(dialog->WindowRect().top, work.top);
    EXPECT_GT(dialog->VMax(), 0);
    Window* ok = dialog->Item(cmd::Ok);
    const int okTop = ok->WindowRect().top;
    Window* firstRow = dialog->Definition().rows[0].controls[0];
    const int rowTop = firstRow->WindowRect().top;
    dialog->Send(msg::VScroll, MakeWParam(sb::LineDown, 0));
    EXPECT_EQ(firstRow->WindowRect().top, rowTop - 10 * AScrollDialog::kUnitY);  // a line is 10 units
    EXPECT_EQ(ok->WindowRect().top, okTop);
    // The window's own bar shows the range and takes clicks; the buttons stay put.
    ASSERT_TRUE(IsWindowScrollBarShown(*dialog, true));
    EXPECT_FALSE(IsWindowScrollBarShown(*dialog, false));
    EXPECT_EQ(GetWindowScrollBar(*dialog, true).max, dialog->VMax());
    EXPECT_EQ(GetWindowScrollBar(*dialog, true).pos, 10);
    vorla::win::testing::WorkWindowScrollBar(*dialog, true, sb::Bottom);
    EXPECT_EQ(dialog->VPos(), dialog->VMax());
    EXPECT_EQ(GetWindowScrollBar(*dialog, true).pos, dialog->VMax());
    EXPECT_EQ(ok->WindowRect().top, okTop);
    vorla::win::testing::WorkWindowScrollBar(*dialog, true, sb::ThumbTrack, 3);
    EXPECT_EQ(dialog->VPos(), 3);
    EXPECT_EQ(firstRow->WindowRect().top, rowTop - 3 * AScrollDialog::kUnitY);
    EXPECT_FALSE(dialog->IsSizeGripShown());
    dialog->Destroy();

    // A short one is centred on the full-screen height.
    auto small = Open("<?xml version=\"1.0\"?>\n<control>\n<edit>\n<argname>P1</argname>\n</edit>\n</control>\n");
    ASSERT_TRUE(small->CreateModeless());
    const int fullHeight = work.Height() - CaptionHeight();
    EXPECT_EQ(small->WindowRect().top, fullHeight / 2 - small->FullRect().Height() / 2);
    EXPECT_EQ(small->WindowRect().Width(), work.Width() / 2);
    small->Destroy();
}

TEST_F(ServiceDialogTest, CollectAndRestoreValues) {
    auto dialog = Open(kEveryKind);
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(dialog->CollectValues());
    std::vector<std::string> values, parameters;
    dialog->BuildLists(values, parameters);
    ASSERT_EQ(values.size(), 10u);
    EXPECT_EQ(values[0], "weekly");
    EXPECT_EQ(values[2], "D");    // the radio group's checked button
    EXPECT_EQ(values[3], "");     // unchecked box
    EXPECT_EQ(values[4], "PDF");
    EXPECT_EQ(values[8], "ENG");
    EXPECT_EQ(values[9], "JSMITH");

    // A stored run: the values go back into their controls; the group shares a position.
    dialog->ApplyParameterString("monthly,14,T,Y,TXT,BRAN,20250101,V1,ARA,X");
    const ServiceDefinition& d = dialog->Definition();
    ASSERT_TRUE(dialog->CollectValues());
    dialog->BuildLists(values, parameters);
    // The check list gives its checked codes, each followed by a blank.
    EXPECT_EQ(values, (std::vector<std::string>{"monthly", "14", "T", "Y", "TXT", "BRAN ", "20250101", "V1", "ARA",
                                                 "JSMITH"}));
    EXPECT_EQ(d.entries.size(), 11u);  // both radio buttons stand at position 3
    dialog->Destroy();
}

TEST_F(ServiceDialogTest, ViewHistoryOpensTheServicesEntries) {
    // Without a history file the button is disabled.
    auto first = Open(kEveryKind);
    ASSERT_TRUE(first->CreateModeless());
    EXPECT_FALSE(first->Item(kServiceViewHistory)->IsEnabled());
    first->Destroy();

    {
        ServicesHistory history("ABC50", true);
        ASSERT_EQ(history.Add("p_overdue", "Overdue letters - ABC50", "overdue.xml", "", "20260105", "1200", {"a"}), 1);
        ASSERT_EQ(history.Add("p_other", "Other - ABC50", "other.xml", "", "20260105", "1300", {"b"}), 1);
    }
    RegisterServicesHistoryDialog();
    auto dialog = Open(kEveryKind);
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(dialog->Item(kServiceViewHistory)->IsEnabled());
    std::size_t listed = 0;
    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        listed = static_cast<SrvHistoryDlg&>(d).Lines().size();
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    dialog->SendCommand(kServiceViewHistory, 0, dialog->Item(kServiceViewHistory));
    EXPECT_EQ(listed, 1u);  // only this service's runs
    SetServicesHistoryDialog(nullptr);
    dialog->Destroy();
}

TEST_F(ServiceDialogTest, HelpOpensBesideTheDialog) {
    const std::string help = Write("service.html", "<html><body><p>How the report runs.</p></body></html>");
    auto dialog = Open(kEveryKind, help);
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(dialog->Item(cmd::Help)->IsEnabled());
    dialog->SendCommand(cmd::Help, 0, dialog->Item(cmd::Help));
    ASSERT_NE(dialog->HelpFrame(), nullptr);
    const Rect work = WorkAreaRect();
    EXPECT_EQ(dialog->WindowRect().left, work.left);
    EXPECT_EQ(dialog->HelpFrame()->WindowRect().left, work.left + dialog->WindowRect().Width());
    EXPECT_EQ(dialog->HelpFrame()->Text(), "Help: Overdue letters");
    dialog->Send(msg::Close);
    EXPECT_FALSE(dialog->HelpFrame()->IsWindow());
    EXPECT_FALSE(std::filesystem::exists(help));
}
