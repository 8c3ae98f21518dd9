/*
 * The fixture opens a host window and puts two children inside it, a plain grid and a form pane,
 * so that tests can drive table controls against a host whose answers are public fields. Queries
 * read those fields, while commands append a line of text to one shared list in the order they
 * arrive, for tests to count or compare. Window traffic takes a second path: grid edit
 * notifications and position codes go into lists of their own. Recorded commands leave the answers
 * as they are, so a test sets the state it needs before it acts.
 */
#pragma once
// A recording table editor for the controls: a top-level window that answers as the table
// editor, with a plain "grid" child and a form pane, and that keeps every call and every
// end-of-edit notification it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/AGridListCtrl.h"
#include "platform/win/Application.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

namespace vorlaadm::tables::testing {

// Serves in two positions: as the top-level host in TableHostTest, and through CreateEditor as a
// child inside the frame of a table window.
class RecordingHost : public TableEditorPane {
  public:
    bool loaded = true, readOnly = false, saved = true, restorable = false, gridView = true;
    int helpLines = 0;
    std::string searchText, keyDescription;
    std::vector<std::string> calls;
    std::vector<GridDispInfo> ends;
    std::vector<GridDispInfo> begins;
    std::vector<long long> positions;  // 0x497 codes

    bool IsLoaded() const override { return loaded; }
    bool IsReadOnly() const override { return readOnly; }
    bool IsSaved() const override { return saved; }
    // Changes what IsSaved answers and adds nothing to calls, so a test checks the flag itself.
    void SetSaved(bool s) override { saved = s; }
    bool CanRestore() const override { return restorable; }
    int HelpLineCount() const override { return helpLines; }
    bool HasSearchText() const override { return !searchText.empty(); }
    std::string GetKeyDescription() const override { return keyDescription; }
    bool GridViewAll() const override { return gridView; }
    void SetCellText(int line, int column, const std::string& text) override {
        calls.push_back("SetCellText " + std::to_string(line) + " " + std::to_string(column) + " " + text);
    }
    void ShowFormatHint(int column) override { calls.push_back("ShowFormatHint " + std::to_string(column)); }
    void HideEditHint() override { calls.push_back("HideEditHint"); }
    void HideHintWindow() override { calls.push_back("HideHintWindow"); }
    void ScrollToFormField(int index) override { calls.push_back("ScrollToFormField " + std::to_string(index)); }

    std::vector<long> marked;
    bool hasForm = true;
    // Looks at marked alone. MarkLine and UnmarkLine do not touch that list, so a test that needs
    // a marked line must put its data there itself.
    bool IsLineMarked(long data) const override {
        return std::find(marked.begin(), marked.end(), data) != marked.end();
    }
    void MarkLine(long data) override { calls.push_back("MarkLine " + std::to_string(data)); }
    void UnmarkLine(long data) override { calls.push_back("UnmarkLine " + std::to_string(data)); }
    void CopyLine() override { calls.push_back("CopyLine"); }
    void CutLine() override { calls.push_back("CutLine"); }
    void PasteLine() override { calls.push_back("PasteLine"); }
    void InsertLine() override { calls.push_back("InsertLine"); }
    void DeleteLine() override { calls.push_back("DeleteLine"); }
    void ViewKey() override { calls.push_back("ViewKey"); }
    bool HasForm() const override { return hasForm; }
    void ShowLineInForm(int line) override { calls.push_back("ShowLineInForm " + std::to_string(line)); }
    void ShowColumnHelp(int column) override { calls.push_back("ShowColumnHelp " + std::to_string(column)); }
    // The rectangle is not part of the recorded text; helpAt holds the one from the latest call.
    void ShowColumnHelpAt(int column, vorla::win::Rect at) override {
        calls.push_back("ShowColumnHelpAt " + std::to_string(column));
        helpAt = at;
    }
    vorla::win::Rect helpAt;
    void UpdateHeaderTips() override { calls.push_back("UpdateHeaderTips"); }

    // As the table window sees the editor.
    int lineCount = 4, selectedLine = -1;
    // With closeAllowed false, OnCancel is recorded but the frame stays open, as when an editor
    // refuses to close.
    bool helpMinimised = false, closeAllowed = true;
    bool CreateEditor(vorla::win::Window& frame) override {
        return Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, {0, 0, 10, 10}, &frame, 5038);
    }
    int LineCount() const override { return lineCount; }
    int SelectedLine() const override { return selectedLine; }
    bool HelpMinimised() const override { return helpMinimised; }
    void RestoreHelp() override { calls.push_back("RestoreHelp"); }
    void OpenWithDialog() override { calls.push_back("OpenWithDialog"); }
    void Save() override { calls.push_back("Save"); }
    void Print() override { calls.push_back("Print"); }
    void ViewSource() override { calls.push_back("ViewSource"); }
    void Restore() override { calls.push_back("Restore"); }
    void ShowTableHelp() override { calls.push_back("ShowTableHelp"); }
    // Recorded before the frame goes, because destroying the parent window destroys this child
    // window too. Without a parent, as in the fixture below, nothing is closed.
    void OnCancel() override {
        calls.push_back("OnCancel");
        if (closeAllowed && Parent() != nullptr)
            Parent()->Destroy();
    }
    void OnFrameDestroy() override { calls.push_back("OnFrameDestroy"); }
    void NewLine() override { calls.push_back("NewLine"); }
    void LineUp() override { calls.push_back("LineUp"); }
    void LineDown() override { calls.push_back("LineDown"); }
    void Find() override { calls.push_back("Find"); }
    void FindNext() override { calls.push_back("FindNext"); }

    // Counts by the start of the text, so a name that begins another name counts both: "Find" also
    // counts "FindNext", and "MarkLine 1" also counts "MarkLine 12". An empty prefix counts the
    // whole list.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

  protected:
    // Keeps the code and still hands the message on, so the normal window handling takes place.
    vorla::win::LResult WindowProc(const vorla::win::Message& m) override {
        if (m.id == 0x497)
            positions.push_back(static_cast<long long>(m.wParam));
        return Window::WindowProc(m);
    }
    // Both edit codes end here with true and leave result untouched; other notifications go to the
    // base class.
    bool OnNotify(vorla::win::NotifyHeader& h, vorla::win::LResult& result) override {
        if (h.code == kGridEndEdit) {
            // The cast relies on senders of this code passing a whole GridDispInfo, not a bare
            // header. The list stores a copy, so the entry stays after the sender's structure is
            // gone.
            ends.push_back(static_cast<GridDispInfo&>(h));
            return true;
        }
        if (h.code == kGridBeginEdit) {
            begins.push_back(static_cast<GridDispInfo&>(h));
            return true;
        }
        return Window::OnNotify(h, result);
    }
};

// A window that can also name its table host, which lets a control inside it reach the host
// through the pane.
class FormPane : public vorla::win::Window, public TableFormPane {
  public:
    explicit FormPane(TableEditorHost* host) : host_(host) {}
    TableEditorHost* FormHost() override { return host_; }

  private:
    // Not owned; the host must outlive the pane.
    TableEditorHost* host_;
};

class TableHostTest : public ::testing::Test {
  protected:
    // A failed ASSERT here leaves SetUp at once and the test body does not run, but TearDown still
    // does. The host comes first because the other two windows need it as their parent.
    void SetUp() override {
        vorla::win::EnsureApplication();
        namespace style = vorla::win::style;
        ASSERT_TRUE(host.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 400, 300}, nullptr, 0));
        ASSERT_TRUE(grid.Create("generic", "", style::Child | style::Visible, {0, 0, 200, 200}, &host, 2301));
        ASSERT_TRUE(form.Create("generic", "", style::Child | style::Visible, {200, 0, 400, 200}, &host, 6100));
    }
    // A test may have destroyed the host already, or its creation may have failed, hence the
    // check. Destroying the host takes its child windows along.
    void TearDown() override {
        if (host.IsWindow())
            host.Destroy();
    }
    // Declared before form, which takes its address, and so destroyed after it.
    RecordingHost host;
    vorla::win::Window grid;
    FormPane form{&host};
};

}  // namespace vorlaadm::tables::testing
