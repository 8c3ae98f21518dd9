// The record editor's commands that talk to the server, the union catalogue and
// the other parts of the client: locks, the dialog-driven field commands, fix,
// locate and template merge, the union-catalogue and CALIS commands, the field
// links (URL, RDA toolkit, article expansion) and the hand-overs. The dialogs
// come through the editor's runner slots; an empty slot refuses with a beep.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/LockRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/Message.h"
#include "print/jobs/ABrowserDlg.h"
#include "requests/ItemLookupServices.h"
#include "requests/ItemRecordService.h"
#include "forms/PromptDialogs.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "requests/SessionServices.h"
#include "search/SearchTreePageSet.h"
#include "shell/BrowserStart.h"
#include "shell/MenuResources.h"
#include "platform/win/Frames.h"

namespace vorla::catalog {

namespace {

namespace fs = std::filesystem;
using requests::RequestResult;

// One server call between the wait brackets; a failure is shown. True on status 0.
template <class F>
bool ServerCall(const win::Window* owner, F&& call) {
    // The reply is a fresh local object, so its status belongs to this call alone. The wait ends
    // before the error is shown, so the message never appears while the client still counts as
    // waiting for the server.
    RequestResult out;
    BeginServerWait();
    call(out);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner, out, true);
        return false;
    }
    return true;
}

// Works on its own copy and strips blanks and tabs at the end only; leading blanks stay, and a
// text of nothing but blanks comes back empty. Many callers rely on that last case to tell a blank
// setting or code from a real one.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for the negative values a
    // plain char can hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Percent-encodes a value of an address query (letters, digits and -._~ stay).
std::string QueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first, then the low half: a blank (0x20) becomes
            // %20, and a two-byte UTF-8 character such as C3 A4 becomes %C3%A4.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reads a text setting with an empty default and trims its end, so a missing setting and one of
// blanks both reach the caller as an empty string.
std::string ProgramSetting(const char* section, const char* key, int size) {
    std::string value;
    ReadProgramSetting(section, key, "", value, size, 1, 0);
    return TrimRight(value);
}

}  // namespace

// The table is built once, on the first call, with the slots this code can fill itself. The
// reference handed out is to that one shared table, so a slot set through it is seen by every
// later command. Callers must test a slot before calling it, since calling an empty std::function
// throws.
EditorRunners& GetEditorRunners() {
    static EditorRunners runners = [] {
        EditorRunners r;
        r.browserDialog = [](RecordEditor& editor, std::string& address) {
            ABrowserDlg dialog(&editor, address, false);
            if (dialog.DoModal() != win::cmd::Ok)
                return false;
            // The caller's address changes only when the dialog ends with Ok, and is then cut to
            // 2000 bytes. On cancel it keeps its old value.
            address = dialog.Address().substr(0, 2000);
            return true;
        };
        r.outsideBrowser = [](RecordEditor& editor, const std::string& address, const std::string& shown) {
            return shell::StartBrowser(&editor, address, "RdaAddressRefused", shown);
        };
        r.opac = [](RecordEditor&, const std::string& base, long number) {
            // False when there is no main frame or it has no search pages; the command then
            // answers with a beep.
            CatalogMainFrame* frame = GetCatalogMainFrame();
            if (frame == nullptr || frame->SearchPages() == nullptr)
                return false;
            // The search pages bring the search tab forward on its brief page.
            frame->SearchPages()->ShowDocumentInBase(base, number);
            return true;
        };
        r.murek = [](RecordEditor& editor, const std::string& base, long number, bool serials) {
            return serials ? PushBibRecordToMurekSerials(&editor, base, number)
                           : PushBibRecordToMurek(&editor, base, number);
        };
        r.documentTriggers = [](RecordEditor& editor, const std::string& base, long number) {
            ShowDocumentTriggers(&editor, base, number);
        };
        return r;
    }();
    return runners;
}

// Null both when the slot is empty and when the slot has no pane to give, so each caller needs one
// test only.
EditorExpandPane* RecordEditor::ExpandPane() {
    const auto& slot = GetEditorRunners().expandPane;
    return slot ? slot(*this) : nullptr;
}

void RecordEditor::NotifyExpandPane(char kind) {
    if (EditorExpandPane* pane = ExpandPane())
        pane->NotifyDocument(kind);
}

// The document type of the current cataloguing tables in upper case, as callers compare it with
// literals such as "AUT" and "HOL". Without tables it is empty and matches neither.
std::string RecordEditor::LibraryBaseKind() const {
    CatalogTables* tables = Tables();
    return tables == nullptr ? std::string() : Upper(TrimRight(tables->Current().documentType));
}

// --- context menu ---------------------------------------------------------------------

int RecordEditor::ShowContextMenu(bool shift, int x, int y) {
    if (document_ == nullptr || mouseCapture_)
        return 0;
    // "EDIT" or "TEXT_EDIT": Shift chooses the other of the two the setting names.
    const bool editActions = settings_.editActionsMenu;
    // With the setting on, a plain click gives "EDIT" and Shift gives "TEXT_EDIT"; with it off, a
    // plain click gives "TEXT_EDIT" and Shift gives "EDIT". Equality of the two flags covers all
    // four cases.
    const char* name = shift == editActions ? "TEXT_EDIT" : "EDIT";
    CatalogMainFrame* frame = GetCatalogMainFrame();
    return frame != nullptr && TrackFrameMenuPopup(*frame, 100, name, ClientToScreen(win::Point{x, y})) ? 1 : 0;
}

// --- locks --------------------------------------------------------------------------

void RecordEditor::OnLock() {
    CatalogDocument& d = *document_;
    // The key is made from the record number alone; OnUnlock must build it the same way to release
    // what was locked here.
    const std::string key = DocumentLockKey(d.SysId());
    if (ServerCall(this, [&](RequestResult& out) { C0110Request::Instance().Lock(out, d.Db(), key); })) {
        d.UpdateTitle();
        UpdateStatusText();
        UpdateToolbarStatus();
    }
}

void RecordEditor::OnUnlock() {
    CatalogDocument& d = *document_;
    const std::string key = DocumentLockKey(d.SysId());
    // As with locking, title, status text and toolbar are renewed only after the server agreed;
    // after a failure they go on showing the old state.
    if (ServerCall(this, [&](RequestResult& out) { C0110Request::Instance().Unlock(out, d.Db(), key); })) {
        d.UpdateTitle();
        UpdateStatusText();
        UpdateToolbarStatus();
    }
}

// --- field commands through dialogs -------------------------------------------------

void RecordEditor::OnChangeScript() {
    const auto& runner = GetEditorRunners().characterSet;
    if (!runner)
        return Beep();
    // Zero means no script was chosen. The undo state is saved only after this test, so a
    // cancelled choice leaves no empty undo step behind.
    const char32_t script = runner(*this);
    if (script == 0)
        return;
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    const int start = d.FieldStart();
    // The script is set on the lead entry and on all its continuation entries. A field must not
    // mix scripts, because other code, such as the template merge, reads the script from the lead
    // entry alone.
    for (int i = start; i < d.FieldEndOf(start); ++i) d.MutableEntry(i).script = script;
    SetSentFlag(false);
    d.SaveLocal();
    RefreshDocument();
}

void RecordEditor::OnTagText() {
    CatalogDocument& d = *document_;
    const DocumentEntry& e = d.Entry(d.cursorEntry);
    // The key is the script, the tag with indicators, then the subfield code: script L, field
    // 24510 and subfield a give "L24510a". The tag comes from the field's first entry, as the
    // cursor may stand on a continuation.
    const std::string key = EncodeUtf8(std::u32string(1, e.script)) + d.Entry(d.FieldStart()).TagText() +
                            EncodeUtf8(std::u32string(1, e.code));
    std::string text;
    if (!RunTagText(key, text))
        return;
    d.SaveUndoState();
    // A UTF-8 character takes at most four bytes, so the first 1996 bytes always hold the first
    // 499 characters whole. The byte cut only bounds the decoding; the resize below sets the real
    // limit of 499 characters.
    std::u32string value = DecodeUtf8(text.substr(0, 499 * 4));
    if (value.size() > 499)
        value.resize(499);
    d.MutableEntry(d.cursorEntry).SetText(value);
    // The cursor goes behind the last character of the new text; the length is read back from the
    // entry, not from the value passed in.
    d.cursorColumn = DocumentEntry::kTextColumn + static_cast<int>(d.Entry(d.cursorEntry).text.size());
    OnStructureChanged(1);
    SetSentFlag(false);
    CollapseSelection();
    d.SaveLocal();
    RefreshDocument();
}

void RecordEditor::ScanField(bool local) {
    const auto& runner = GetEditorRunners().scanList;
    if (!runner)
        return Beep();
    // The undo state is saved before the list opens because the runner is given the editor itself
    // and reports only a result code, not a text to insert.
    document_->SaveUndoState();
    // A result of -1 ends the command with no redraw. A result of 1 marks the record as not sent;
    // any other result leaves that flag alone but still redraws.
    const int result = runner(*this, true, local);
    if (result == -1)
        return;
    if (result == 1)
        SetSentFlag(false);
    OnStructureChanged(1);
    RefreshDocument();
}

void RecordEditor::ScanSubfield(bool local) {
    const auto& runner = GetEditorRunners().scanList;
    if (!runner)
        return Beep();
    document_->SaveUndoState();
    // Unlike ScanField there is no early way out here: whatever the result, the structure is
    // renewed and the record redrawn.
    if (runner(*this, false, local) == 1)
        SetSentFlag(false);
    OnStructureChanged(1);
    RefreshDocument();
}

void RecordEditor::OnOpenForm() {
    const auto& form = GetEditorRunners().fieldForm;
    // The form is used if action 20 is allowed and a form is there. If either fails, action 43 may
    // still expand the field in place; with neither, the command beeps. So a missing form does not
    // disable the command for a user who holds action 43.
    if (IsActionAllowed(20) && form) {
        if (form(*this))
            document_->formScreen = true;
    } else if (IsActionAllowed(43)) {
        document_->SaveUndoState();
        // Only a positive count marks the record as unsent and saves it. With nothing expanded the
        // record is just redrawn.
        if (expander_->ExpandField(*document_, false) > 0) {
            SetSentFlag(false);
            OnStructureChanged(1);
            document_->SaveLocal();
        }
        RefreshDocument();
    } else {
        Beep();
    }
    // Reached on all three paths, so the pane is told even after a refusal.
    NotifyExpandPane('T');
}

void RecordEditor::OnHelpOnField() {
    if (EditorExpandPane* pane = ExpandPane())
        pane->ShowTagHelpTab();
    else
        Beep();
}

void RecordEditor::OnSelectHoldings() {
    if (EditorExpandPane* pane = ExpandPane())
        pane->ShowHoldingsTab();
    else
        Beep();
}

void RecordEditor::OnHangulTranslator() {
    const auto& runner = GetEditorRunners().hangulTranslator;
    CatalogDocument& d = *document_;
    // The translator works on one entry, so a selection that runs over several is refused like an
    // empty slot.
    if (!runner || d.anchorEntry != d.endEntry)
        return Beep();
    // The user's mode is kept here and put back after the runner, whatever it returned. Insert
    // mode is forced on while the translator runs.
    const bool insert = InsertMode();
    SetInsertMode(true);
    const std::u32string& text = d.Entry(d.cursorEntry).text;
    std::u32string word;
    // The word's columns: the selection's, or those of the word at the cursor.
    std::size_t from = 0;
    if (d.anchorColumn != d.endColumn) {
        // Text starts at column 7, so 7 is taken off to get an index. The selection may have been
        // drawn in either direction, hence min and max: columns 12 and 9 give from 2 and to 5,
        // three characters. The clamps keep both ends inside the text.
        from = static_cast<std::size_t>(
            std::clamp(std::min(d.anchorColumn, d.endColumn) - 7, 0, static_cast<int>(text.size())));
        const int to = std::clamp(std::max(d.anchorColumn, d.endColumn) - 7, static_cast<int>(from),
                                  static_cast<int>(text.size()));
        word = text.substr(from, static_cast<std::size_t>(to) - from);
    } else {
        const std::size_t at = static_cast<std::size_t>(std::clamp(d.cursorColumn - 7, 0, static_cast<int>(text.size())));
        // Searches back for the blank before the cursor and forward for the one after it. In "ab
        // cd" with the cursor at column 11, at is 4, the blank is found at 2, from becomes 3 and
        // to becomes 5, giving "cd". With the cursor on the blank itself the word before it, "ab",
        // is taken. At index 0 there is nothing to search back through, hence the separate case.
        from = at == 0 ? std::u32string::npos : text.rfind(U' ', at - 1);
        from = from == std::u32string::npos ? 0 : from + 1;
        const std::size_t to = std::min(text.find(U' ', at), text.size());
        word = text.substr(from, to - from);
    }
    if (word.size() > 10000)
        word.resize(10000);
    // The index is turned back into a screen column, as the runner gets columns: index 3 and a
    // word of two characters are passed on as 10 and 12.
    const int start = static_cast<int>(from) + 7;
    if (runner(*this, word, start, start + static_cast<int>(word.size())))
        CollapseSelection();
    SetInsertMode(insert);
    RefreshDocument();
}

// --- fix, format, locate ----------------------------------------------------------

void RecordEditor::OnFix() {
    const auto& runner = GetEditorRunners().fixRoutine;
    if (!runner)
        return Beep();
    // An empty name means that no routine was chosen. OnFixNew calls the same slot with 1 where
    // this command passes 0.
    const std::string name = runner(*this, 0);
    if (!name.empty())
        RunFixRoutine(name);
}

void RecordEditor::OnFixNew() {
    const auto& runner = GetEditorRunners().fixRoutine;
    if (!runner)
        return Beep();
    const std::string name = runner(*this, 1);
    if (name.empty())
        return;
    // The routine runs on a copy, so the record open in the editor keeps its entries, its number
    // and its local file.
    CatalogDocument copy(document_->Owner());
    copy.Copy(document_);
    if (copy.RunFix(name) > 0)
        NotifyExpandPane('M');
    // The copy becomes a record of its own: it loses the number and the cataloguer lines and gets
    // a new local name. The name must be set before SaveLocal, or the copy would be written under
    // the name it was copied with.
    copy.ClearNumber();
    copy.ClearCatLines();
    copy.SetFileName(copy.NewLocalName());
    // The frame opens the new record through its path, so the file has to be on disk first; if the
    // save fails nothing is opened.
    if (copy.SaveLocal() <= 0)
        return;
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->OpenDocument(1, copy.LocalPath(), {}, 0, 0);
}

void RecordEditor::OnChangeFormat() {
    const auto& runner = GetEditorRunners().documentFormat;
    if (!runner)
        return Beep();
    const std::string fmt = runner(*this);
    if (fmt.empty())
        return;
    CatalogDocument& d = *document_;
    std::string normal;
    // Drops leading blanks and shrinks each run of blanks to one: "  BK   X " becomes "BK X ", and
    // the trim below removes the last blank.
    for (char c : fmt) {
        if (c == ' ' && (normal.empty() || normal.back() == ' '))
            continue;
        normal += c;
    }
    d.SetFmt(TrimRight(normal));
    SetSentFlag(false);
    d.SaveLocal();
    d.UpdateTitle();
    UpdateStatusText();
    NotifyExpandPane('T');
}

void RecordEditor::OnLocate() {
    const auto& runner = GetEditorRunners().locate;
    if (!runner)
        return Beep();
    CatalogDocument& d = *document_;
    requests::DocumentBlock block;
    long cursorLine = 0;
    // The whole record is turned into a block for the search; if that yields nothing, the command
    // ends before the dialog.
    if (d.BuildDocumentBlock(block, cursorLine, true) <= 0)
        return;
    std::string locateFile;
    // A path at which no file exists is handed on as an empty string, so the runner can tell that
    // this base has no locate table.
    if (MakeProfileProgramPath(locateFile, {"libs", d.Db(), "tab", "locate.dat"}) && !fs::exists(locateFile))
        locateFile.clear();
    std::string base;
    std::vector<long> numbers;
    if (!runner(*this, block, locateFile, base, numbers) || numbers.empty())
        return;
    // Merging is considered for exactly one hit. "Y" merges at once, "Q" asks first, and any other
    // value, the default "N" included, opens the hit as a record of its own. Several hits are
    // always opened, each one separately.
    bool merge = false;
    if (numbers.size() == 1) {
        std::string setting;
        ReadProgramSetting("Locate", "MergeRecord", "N", setting, 2, 1, 1);
        merge = setting == "Y" || (setting == "Q" && ShowMessage(this, "LocateMergeRecord", "") == 1);
    }
    if (!merge) {
        if (CatalogMainFrame* frame = GetCatalogMainFrame())
            for (long number : numbers) frame->OpenDocument(4, {}, base, number, 0);
        return;
    }
    // The hit is loaded into a separate document before the undo state is saved, so a failed load
    // leaves the edited record and its undo steps as they were.
    CatalogDocument found(d.Owner());
    if (found.LoadFromServer(base, numbers.front()) <= 0)
        return;
    d.SaveUndoState();
    // The hit's entries are first simply appended behind the record's own. Sorting out the doubled
    // fields is left to the fix routine "LOCAT", which therefore has to run after the loop.
    for (int i = 0; i < found.EntryCount(); ++i) d.InsertEntry(found.Entry(i), d.EntryCount());
    if (d.RunFix("LOCAT") > 0)
        NotifyExpandPane('M');
    OnStructureChanged(1);
    CollapseSelection();
    SetSentFlag(false);
    d.SaveLocal();
    RefreshDocument();
}

// --- duplicate in another library -------------------------------------------------------

int RecordEditor::DuplicateDocument() {
    return document_ != nullptr ? DuplicateDocument(*document_) : 0;
}

// Finds the target library from the setting, brings the record up to date from the server if the
// base asks for it, and then loads the local file as a duplicate. 0 means refused, cancelled or
// failed.
int RecordEditor::DuplicateDocument(CatalogDocument& d) {
    if (document_ == nullptr)
        return 0;
    std::string target;
    ReadProgramSetting("DuplicateRecord", "Library", "HOME", target, 1000, 1, 0);
    // Trimmed and put in upper case, so "home" and "all " are recognised as well.
    target = Upper(TrimRight(target));
    if (target.empty() || target == "HOME") {
        CatalogTables* tables = Tables();
        // "HOME", or an empty setting, means the library now in use; without tables or a current
        // library it falls back to the record's own base.
        target = tables != nullptr && !tables->CurrentLibrary().empty() ? tables->CurrentLibrary() : d.Db();
    } else if (target == "ALL" || target.find(',') != std::string::npos) {
        std::vector<std::string> offered;
        // For "ALL" the list stays empty, and the choice dialog is called with no codes named.
        if (target != "ALL") {
            std::size_t from = 0;
            // Splits at commas and drops empty parts: "ABC01, ,XYZ01" offers ABC01 and XYZ01. The
            // last code ends at the text's size, which sets from to size + 1 and ends the loop; a
            // trailing comma costs one more pass with an empty part.
            while (from <= target.size()) {
                const std::size_t comma = std::min(target.find(',', from), target.size());
                std::string code = target.substr(from, comma - from);
                code.erase(0, code.find_first_not_of(' '));
                if (!TrimRight(code).empty())
                    offered.push_back(TrimRight(code));
                from = comma + 1;
            }
        }
        const auto& choose = GetEditorRunners().libraryChoice;
        if (!choose) {
            Beep();
            return 0;
        }
        target = choose(*this, offered);
        if (target.empty())
            return 0;
    } else {
        int index = -1;
        ServiceRouter* router = GetServiceRouter();
        // A single code must have exactly five characters and be known to the router; otherwise
        // the user is told which code failed.
        if (target.size() != 5 || router == nullptr || router->FindLibraryIndex(target, index) != 1) {
            ShowMessage(this, "NoLibraryInLibraryIni", "s", {target});
            return 0;
        }
    }
    auto& setup = requests::C0151Request::Instance();
    RequestResult out;
    BeginServerWait();
    // This setup call does not go through ServerCall: a failure is not shown and simply counts as
    // the value not being '3'.
    setup.Execute(out, d.Db(), "TAB100-UNION-LIBRARY");
    EndServerWait();
    if (out.status == 0 && !setup.Value().empty() && setup.Value()[0] == '3') {
        // For such a base the server first processes the record, then the result is read back into
        // the document. Either call failing ends the duplication, with its error already shown.
        if (!ServerCall(this, [&](RequestResult& o) { C0226Request::Instance().Execute(o, d.Db(), d.SysId()); }))
            return 0;
        auto& read = C0202Request::Instance();
        if (!ServerCall(this, [&](RequestResult& o) { read.Opac(o, d.Db(), d.SysId(), true); }))
            return 0;
        if (d.ReadDocumentBlock(read.Block()) <= 0)
            return 0;
        // Must come before LoadDocument, which is given the path of the local file and not the
        // document in memory.
        d.SaveLocal();
    }
    return LoadDocument(8, d.LocalPath(), target, 0);
}

// --- template merge -------------------------------------------------------------------

void RecordEditor::OnExpandTemplate() {
    CatalogDocument& d = *document_;
    std::string name;
    // The setting is looked up by the record's format, with "XX" standing in for a record that has
    // none.
    ReadProgramSetting("ExpandTemplate", d.Fmt().empty() ? "XX" : d.Fmt(), "", name, 260, 1, 0);
    name = TrimRight(name);
    std::string path;
    if (!name.empty()) {
        // A configured name: a plain file name of the template folder, else of the record folder.
        if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
            return Beep();
        // The template folder wins if the file is there. Otherwise the path in the record folder
        // is used without a test; a file missing there too makes ExpandTemplateFrom return 0 with
        // nothing changed.
        const fs::path templates = fs::path(d.TemplatePath()).parent_path() / name;
        const fs::path records = fs::path(d.LocalPath()).parent_path() / name;
        path = fs::exists(templates) ? templates.string() : records.string();
    } else {
        const auto& runner = GetEditorRunners().templateListing;
        if (!runner)
            return Beep();
        path = runner(*this, d.Db());
        if (path.empty())
            return;
    }
    ExpandTemplateFrom(path);
}

// Merges the record into the template, not the other way round: the template's order and extra
// subfields survive, and the record's texts are laid over them. The result then replaces the
// record's entries. 0 means that the template could not be read or was empty.
int RecordEditor::ExpandTemplateFrom(const std::string& path) {
    CatalogDocument& d = *document_;
    CatalogDocument t(d.Owner());
    const fs::path file(path);
    // Tested before the undo state is saved and before any entry is touched.
    if (t.ReadMrcFile(path, file.filename().string()) <= 0 || t.EntryCount() == 0)
        return 0;
    d.SaveUndoState();
    // One flag per template entry, true once the record has used that entry. It has to stay in
    // step with t: every insertion into t needs an insertion at the same place here, or later
    // tests read the flag of the wrong entry.
    std::vector<bool> marked(static_cast<std::size_t>(t.EntryCount()), false);
    const auto mark = [&](int at) { marked.insert(marked.begin() + at, true); };
    for (int f = 0; f < d.EntryCount(); f = d.FieldEndOf(f)) {
        const DocumentEntry& lead = d.Entry(f);
        const int fEnd = d.FieldEndOf(f);
        int found = -1;
        for (int i = 0; i < t.EntryCount(); i = t.FieldEndOf(i)) {
            // A template field fits if its first entry is still unused and script and
            // three-character tag agree; indicators are not compared. A repeated tag in the record
            // can thus move on to the next template field once the first entry of the earlier one
            // is used.
            if (!marked[static_cast<std::size_t>(i)] && t.Entry(i).script == lead.script &&
                t.Entry(i).Tag3() == lead.Tag3()) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // A field the template does not have is appended whole. Its entries are flagged as
            // used, so a later field of the record with the same tag is not merged into it.
            for (int i = f; i < fEnd; ++i) {
                t.InsertEntry(d.Entry(i), t.EntryCount());
                marked.push_back(true);
            }
            continue;
        }
        for (int i = f; i < fEnd; ++i) {
            const DocumentEntry& sub = d.Entry(i);
            // Taken anew for each subfield, since an insertion below makes the field longer.
            const int tEnd = t.FieldEndOf(found);
            int match = -1;
            // The first unused entry with the same code is taken, so repeated subfields pair up in
            // order: the record's second $a meets the template's second $a.
            for (int k = found; k < tEnd; ++k)
                if (!marked[static_cast<std::size_t>(k)] && t.Entry(k).code == sub.code) {
                    match = k;
                    break;
                }
            if (match < 0) {
                // A subfield missing from the template goes to the end of the field as a
                // continuation. With a template field of $a $c and a record field of $a $b, the
                // merged field reads $a $c $b.
                DocumentEntry added = sub;
                if (!added.IsContinuation())
                    added.MakeContinuation();
                t.InsertEntry(added, tEnd);
                mark(tEnd);
                continue;
            }
            // A blank or empty subfield does not wipe out the template's text. The entry stays
            // unflagged, so a later subfield with the same code can still fill it.
            if (std::all_of(sub.text.begin(), sub.text.end(), [](char32_t c) { return c == U' '; }))
                continue;
            DocumentEntry& target = t.MutableEntry(match);
            target.code = sub.code;
            target.SetText(sub.text);
            // The record's indicators are taken over only from a lead entry that has at least one
            // of them set; two blanks leave the template's indicators in force. They are written
            // only to a lead entry, as a continuation carries none of its own.
            const bool blankIndicators =
                sub.IsContinuation() || (sub.tag[3] == U' ' && sub.tag[4] == U' ');
            if (!blankIndicators && !target.IsContinuation()) {
                target.tag[3] = sub.tag[3];
                target.tag[4] = sub.tag[4];
            }
            marked[static_cast<std::size_t>(match)] = true;
        }
    }
    while (d.EntryCount() > 0) d.DeleteEntry(d.EntryCount() - 1);
    // The record was emptied just before, so index i is always its end and the entries keep the
    // order of t.
    for (int i = 0; i < t.EntryCount(); ++i) d.InsertEntry(t.Entry(i), i);
    if (d.Sort() > 0)
        NotifyExpandPane('M');
    d.SaveLocal();
    OnStructureChanged(1);
    // The old cursor position refers to entries that no longer exist, so the cursor returns to the
    // start of the record before the redraw.
    d.cursorEntry = 0;
    d.cursorColumn = DocumentEntry::kTextColumn;
    CollapseSelection();
    SetSentFlag(false);
    RefreshDocument();
    return 1;
}

// --- send and delete on the server ---------------------------------------------------

namespace {

// Declared ahead because SendToServer needs it, while the body stands with the union-catalogue
// commands.
std::string RemoteCode(const CatalogDocument& d);

// Deletes every field whose tag and indicators read `key`, saving after each; true when one went.
bool DeleteFieldsKeyed(CatalogDocument& d, std::string_view key) {
    bool any = false;
    // Runs from the end so that a deletion never shifts an entry still to be visited. Entry 0 is
    // never looked at and so cannot be deleted here.
    for (int i = d.EntryCount() - 1; i > 0; --i) {
        if (d.Entry(i).IsContinuation() || d.Entry(i).TagText() != key)
            continue;
        // The field's last entry goes first, so that i stays the index of its lead entry until
        // that one is deleted too.
        for (int k = d.FieldEndOf(i) - 1; k >= i; --k) d.DeleteEntry(k);
        d.SaveLocal();
        any = true;
    }
    // Deleting can leave the cursor behind the last entry. It is moved back to that one, or to 0
    // if the record is empty.
    if (d.cursorEntry >= d.EntryCount())
        d.cursorEntry = std::max(0, d.EntryCount() - 1);
    return any;
}

}  // namespace

void RecordEditor::SendToServer() {
    CatalogDocument& d = *document_;
    int level = -1;
    // Without the options dialog the record is sent with no level. If the dialog refuses, the
    // command ends before anything has changed.
    if (const auto& options = GetEditorRunners().sendOptions; options && !options(*this, level))
        return;
    d.SaveUndoState();
    if (level >= 0) {
        char text[16];
        // Two digits at most: 5 is written as "05" and 120 is cut to "99". A level left at -1 adds
        // no field at all.
        std::snprintf(text, sizeof text, "%02d", std::min(level, 99));
        d.InsertEntryParts("LVLXX", U'L', text, d.EntryCount());
    }
    // The reply's record replaces the one shown; a failure was shown and changed nothing.
    const int result = d.Send();
    // Result 2 brings the message tab forward; the steps below run for every result.
    if (result == 2)
        if (EditorExpandPane* pane = ExpandPane())
            pane->ShowMessagesTab();
    NotifyExpandPane('M');
    NotifyExpandPane('H');
    // The level travels once: it never stays in the record.
    DeleteFieldsKeyed(d, "LVLXX");
    UpdateToolbarStatus();
    CollapseSelection();
    d.SaveLocal();
    // A record stored says so (its number and title): a send is never answered by silence.
    storedNotice_.clear();
    if (result == 1)
        if (TextTable* texts = GetTextTable())
            storedNotice_ = FormatWithArgs(texts->GetControlText("RecordEditor", "Title", "Stored", "s"),
                                           {d.Title1()}, 500);
    RefreshDocument();
    // OnRemoteUpdate makes sure the record is sent and would call this method otherwise. Asking
    // IsSent first means that it finds the record already sent and does not come back here.
    if (d.IsSent() && settings_.remoteRecordUpdate && !RemoteCode(d).empty() &&
        ShowMessage(this, "RemoteRecordUpdate", "") == 1)
        OnRemoteUpdate();
    // The record's titles and number changed: the tree and the other views follow.
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->RefreshViews();
    // Last: every server call clears the status bar's message while it waits.
    UpdateStatusText();
}


int RecordEditor::DeleteRecordOnServer() {
    if (!IsActionAllowed(34)) {
        Beep();
        return 0;
    }
    // Only the answer 1 goes on; any other ends the command before the record is touched.
    if (ShowMessage(this, "DeleteRecordFromServer", "") != 1)
        return 0;
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    // Deletion is an ordinary send of the record with a DEL field added at its end.
    d.InsertEntryParts("DEL  ", U'L', "$$aY", d.EntryCount());
    const int result = d.Send();
    NotifyExpandPane('M');
    if (result == 1) {
        d.SaveLocal();
        RefreshDocument();
        return 1;
    }
    if (result == 2)
        if (EditorExpandPane* pane = ExpandPane())
            pane->ShowMessagesTab();
    // The deletion did not go through, so the mark must leave the record; otherwise the next
    // ordinary send would carry it and ask for the deletion again.
    DeleteFieldsKeyed(d, "DEL  ");
    CollapseSelection();
    d.SaveLocal();
    RefreshDocument();
    return 0;
}

// --- the union catalogue --------------------------------------------------------------

namespace {

// An empty result stands for no union catalogue, be it that none is found or that the code is
// blank. The commands below end silently on it.
std::string RemoteCode(const CatalogDocument& d) {
    std::u32string code;
    if (!d.GetRemoteCatalog(code))
        return {};
    return TrimRight(EncodeUtf8(code));
}

}  // namespace

// The record must be on the server before the union catalogue is asked.
static bool EnsureSent(RecordEditor& editor, CatalogDocument& d, bool alsoUnnumbered) {
    // With alsoUnnumbered set, a record without a positive number counts as not yet sent.
    if (!d.IsSent() || (alsoUnnumbered && d.SysId() <= 0))
        editor.SendToServer();
    // SendToServer returns nothing and the user may cancel it, so the state is tested again rather
    // than taken for granted.
    if (d.IsSent() && (!alsoUnnumbered || d.SysId() > 0))
        return true;
    ShowMessage(&editor, "RemoteRecordNotSaved", "d s", {d.SysId(), d.FileName()});
    return false;
}

// The union catalogue's answer is the record as it now stands: it replaces the edited one.
bool RecordEditor::TakeServerRecord(const requests::DocumentBlock& record) {
    // If the block cannot be read, nothing is saved or redrawn and the caller gets false.
    // Otherwise the new content is saved first, then the grid is computed anew before the redraw
    // that uses it.
    if (document_ == nullptr || document_->ReadDocumentBlock(record) <= 0)
        return false;
    document_->SaveLocal();
    ComputeGrid();
    RefreshDocument();
    return true;
}

void RecordEditor::OnRemoteAdd() {
    CatalogDocument& d = *document_;
    const auto& dialog = GetEditorRunners().remoteRecord;
    if (!dialog)
        return Beep();
    if (!EnsureSent(*this, d, false))
        return;
    // The request object is a shared instance used by the other union-catalogue commands too, so
    // its flag, text and block are to be read directly after the call they belong to.
    auto& c0214 = C0214Request::Instance();
    RemoteRecordChoice choice;
    // The first catalogue with menu type 1 is used without asking. The record is then converted at
    // once and the dialog shows the result. Without such an entry the dialog opens with no number
    // and no text, and the choice comes from the user.
    const auto automatic = std::find_if(d.RemoteCatalogs().begin(), d.RemoteCatalogs().end(),
                                        [](const RemoteCatalogEntry& e) { return e.menuType == 1; });
    if (automatic != d.RemoteCatalogs().end()) {
        choice.code = TrimRight(automatic->code);
        if (!ServerCall(this, [&](RequestResult& o) { c0214.Insert(o, d.Db(), choice.code, d.SysId()); }))
            return;
        // The union catalogue's answer says whether similar records are to be looked for.
        choice.similar = c0214.ConvertedFlag() == '1';
        if (!dialog(*this, 1, d.SysId(), c0214.ConvertedText(), choice))
            return;
    } else if (!dialog(*this, 1, 0, {}, choice)) {
        return;
    }
    bool ok = false;
    if (choice.similar) {
        // The search for similar records comes between conversion and insertion. Its answer is
        // either a list to pick from or a text that is passed on unchanged to Insert3.
        auto& c0224 = C0224Request::Instance();
        if (!ServerCall(this, [&](RequestResult& o) { c0224.Execute(o, d.Db(), choice.code, d.SysId(), "INSERT"); }))
            return;
        std::string text = c0224.Answer();
        const SimilarRecords similar = CheckSimilarRecords(text);
        if (similar.isList) {
            if (!similar.valid) {
                ShowMessage(this, "WrongSimilarRecords", "");
                return;
            }
            const auto& pick = GetEditorRunners().similarRecords;
            std::string chosen;
            // Without a picker the result is 0, which ends the command below: a list is never
            // answered without the user.
            const int result = pick ? pick(*this, text, chosen) : 0;
            if (result == 10) {
                // "Direct": the record goes in as it is, and the command ends with that
                // answer, taken or failed; no choice follows it.
                ok = ServerCall(this, [&](RequestResult& o) { c0214.Insert2(o, d.Db(), choice.code, d.SysId()); });
                if (ok)
                    TakeServerRecord(c0214.Block());
                return;
            }
            if (result != 1)
                return;
            text = chosen;
        }
        ok = ServerCall(this, [&](RequestResult& o) { c0214.Insert3(o, d.Db(), choice.code, d.SysId(), text); });
    } else {
        // No similar records were asked for, so the record goes in through Insert2, the same call
        // the "direct" answer uses.
        ok = ServerCall(this, [&](RequestResult& o) { c0214.Insert2(o, d.Db(), choice.code, d.SysId()); });
    }
    if (ok)
        TakeServerRecord(c0214.Block());
}

void RecordEditor::OnRemoteUpdate() {
    CatalogDocument& d = *document_;
    const std::string code = RemoteCode(d);
    const auto& dialog = GetEditorRunners().remoteRecord;
    if (code.empty())
        return;
    if (!dialog)
        return Beep();
    if (!EnsureSent(*this, d, false))
        return;
    auto& c0214 = C0214Request::Instance();
    // This first call only prepares the update: its flag presets the search for similar records
    // and its text is shown for confirmation. The replacement itself follows below.
    if (!ServerCall(this, [&](RequestResult& o) { c0214.Replace(o, d.Db(), code, d.SysId()); }))
        return;
    RemoteRecordChoice choice;
    choice.code = code;
    choice.similar = c0214.ConvertedFlag() == '1';
    if (!dialog(*this, 2, d.SysId(), c0214.ConvertedText(), choice))
        return;
    bool ok = false;
    if (choice.similar) {
        auto& c0224 = C0224Request::Instance();
        if (!ServerCall(this, [&](RequestResult& o) { c0224.Execute(o, d.Db(), code, d.SysId(), "UPDATE"); }))
            return;
        std::string text = c0224.Answer();
        // Kind 3 goes with the search's answer as received, kind 4 with the text the user picked
        // from the list.
        int kind = 3;
        const SimilarRecords similar = CheckSimilarRecords(text);
        // Set once the "direct" answer has sent the record through Replace2, so that Replace3 does
        // not send it a second time. It says that the call was made, not that it succeeded; ok
        // says that.
        bool replaced = false;
        if (similar.isList) {
            if (!similar.valid) {
                ShowMessage(this, "WrongSimilarRecords", "");
                return;
            }
            const auto& pick = GetEditorRunners().similarRecords;
            std::string chosen;
            const int result = pick ? pick(*this, text, chosen) : 0;
            if (result == 10) {
                ok = ServerCall(this, [&](RequestResult& o) { c0214.Replace2(o, d.Db(), code, d.SysId()); });
                replaced = true;
            } else if (result == 1) {
                text = chosen;
                kind = 4;
            } else {
                // Any result other than 1 or 10 counts as cancelled, and nothing is replaced.
                return;
            }
        }
        if (!replaced)
            ok = ServerCall(this,
                            [&](RequestResult& o) { c0214.Replace3(o, d.Db(), code, d.SysId(), text, kind); });
    } else {
        ok = ServerCall(this, [&](RequestResult& o) { c0214.Replace2(o, d.Db(), code, d.SysId()); });
    }
    if (ok)
        TakeServerRecord(c0214.Block());
}

void RecordEditor::OnRemoteReplace() {
    CatalogDocument& d = *document_;
    const auto& dialog = GetEditorRunners().remoteRecord;
    if (!dialog)
        return Beep();
    // The union catalogues of the record's own base, as its cataloguing tables give them;
    // a base the tables do not know has none, and the command does nothing.
    const CatalogTables* tables = GetCatalogTables();
    // FindLibrary is asked first, so that FindTables is called only for a base the tables know.
    const LibraryTables* library =
        tables != nullptr && tables->FindLibrary(d.Db()) >= 0 ? tables->FindTables(d.Db()) : nullptr;
    if (library == nullptr)
        return;
    RemoteRecordChoice choice;
    const auto automatic = std::find_if(library->remoteCatalogs.begin(), library->remoteCatalogs.end(),
                                        [](const RemoteCatalogEntry& e) { return e.menuType == 1; });
    if (automatic != library->remoteCatalogs.end())
        choice.code = TrimRight(automatic->code);
    else if (!dialog(*this, 1, 0, {}, choice))
        return;
    auto& c0214 = C0214Request::Instance();
    long cursorLine = 0;
    // Here the edited record itself travels in the request's block, so this command does not
    // insist on a sent record as its neighbours do.
    if (d.BuildDocumentBlock(c0214.Block(), cursorLine, true) <= 0)
        return;
    if (!ServerCall(this, [&](RequestResult& o) { c0214.Replace4(o, d.Db(), choice.code, d.SysId()); }))
        return;
    choice.similar = c0214.ConvertedFlag() == '1';
    if (!dialog(*this, 2, d.SysId(), c0214.ConvertedText(), choice))
        return;
    // The block is filled a second time because Replace4 has used the same request object in
    // between; Replace5 must carry the record and not whatever that call left there.
    if (d.BuildDocumentBlock(c0214.Block(), cursorLine, true) <= 0)
        return;
    // A failure is shown by ServerCall. The reply is not taken over, so the record in the editor
    // stays as it is.
    ServerCall(this, [&](RequestResult& o) { c0214.Replace5(o, d.Db(), choice.code, d.SysId()); });
}

void RecordEditor::OnRemoteUpdateName() {
    CatalogDocument& d = *document_;
    const std::string code = RemoteCode(d);
    if (code.empty())
        return;
    int at = d.FieldStart();
    const std::string tag = d.Entry(at).TagText();
    // The field is turned into a line before EnsureSent, since a send can replace the record's
    // entries and the cursor's field would then be another one. The tag is read first, because
    // FieldToLine moves at past the field.
    const std::string line = d.FieldToLine(at);
    // A field longer than the request carries is refused, not cut.
    if (line.size() > 2000) {
        ShowMessage(this, "RemoteFieldTooLong", "s", {tag});
        return;
    }
    if (!EnsureSent(*this, d, false))
        return;
    auto& c0214 = C0214Request::Instance();
    // Uses the same call as an update after a search, with the single field as its text and kind
    // 5.
    if (ServerCall(this, [&](RequestResult& o) { c0214.Replace3(o, d.Db(), code, d.SysId(), line, 5); }))
        TakeServerRecord(c0214.Block());
}

void RecordEditor::OnRemoteDelete() {
    CatalogDocument& d = *document_;
    const std::string code = RemoteCode(d);
    if (code.empty() || !EnsureSent(*this, d, false))
        return;
    auto& c0214 = C0214Request::Instance();
    if (ServerCall(this, [&](RequestResult& o) { c0214.Delete(o, d.Db(), code, d.SysId()); }))
        TakeServerRecord(c0214.Block());
}

void RecordEditor::RemoteLocation(const std::string& operation, const std::string& type) {
    CatalogDocument& d = *document_;
    const std::string code = RemoteCode(d);
    if (code.empty())
        return;
    // A selection may run upwards and may start inside a field, so it is put in order and its
    // start moved back to the field's first entry.
    const int first = d.FieldStartOf(std::min(d.anchorEntry, d.endEntry));
    const int last = std::max(d.anchorEntry, d.endEntry);
    std::vector<std::string> lines;
    for (int i = first; i <= last && i < d.EntryCount();) {
        const std::string tag = d.Entry(i).TagText();
        // FieldToLine also moves i on to the next field; this is the loop's only step forward, so
        // it must be called exactly once in each pass.
        std::string line = d.FieldToLine(i);
        // The limit of 90 counts all selected fields, not just the EXTLC ones that are sent in the
        // end.
        if (lines.size() >= 90) {
            ShowMessage(this, "TooManyLocationsSelected", "");
            return;
        }
        if (line.compare(0, 5, "EXTLC") == 0) {
            // A location longer than the request's place is refused, not cut.
            if (DecodeUtf8(line).size() > C0225Request::kTextLimit) {
                // The length is measured in characters, not bytes, and only for EXTLC fields, as
                // the others are not sent.
                ShowMessage(this, "RemoteFieldTooLong", "s", {tag});
                return;
            }
        }
        lines.push_back(std::move(line));
    }
    // Comes after the lines were gathered: sending can replace the entries the selection points
    // at, while the copied lines stay valid.
    if (!EnsureSent(*this, d, false))
        return;
    auto& c0225 = C0225Request::Instance();
    const auto send = [&](const std::string& op, const std::string& kind) {
        // The request object is shared and collects lines, so those of the previous call must go
        // first. An update runs this twice and would otherwise send each line double.
        c0225.ClearLines();
        for (const std::string& line : lines)
            if (line.compare(0, 5, "EXTLC") == 0)
                c0225.AddLine(line);
        if (!ServerCall(this, [&](RequestResult& o) { c0225.Execute(o, d.Db(), code, d.SysId(), op, kind); }))
            return false;
        // The record is read again from the server to show the new locations. If that fails the
        // old content stays on screen, but the operation still counts as done.
        if (d.LoadFromServer(d.Db(), d.SysId()) > 0) {
            d.SaveLocal();
            RefreshDocument();
        }
        return true;
    };
    if (operation == "UPDATE") {
        // An update is a removal followed by an update, both with the same lines. If the removal
        // fails, the second call is not made.
        if (send("REMOVE", "1"))
            send("UPDATE", type);
    } else {
        send(operation, type);
    }
}

static void CalisCommand(RecordEditor& editor, CatalogDocument& d, int mode) {
    const auto& upload = GetEditorRunners().calisUpload;
    // The record needs a server number as well as a sent state, so the test is the stricter one.
    if (!EnsureSent(editor, d, true))
        return;
    if (!upload) {
        ShowMessage(&editor, "CalisControlAccessError", "");
        return;
    }
    std::string id;
    // Only an upload in mode 1, an addition, that succeeded and returned an identifier goes on to
    // write field 099. An update ends here.
    if (upload(editor, mode, id) != 1 || mode != 1 || TrimRight(id).empty())
        return;
    d.InsertEntryParts("099  ", U'L', "$$a" + TrimRight(id), d.EntryCount());
    d.SaveLocal();
    // The record was changed by the new 099 field, so it is stored on the server again after being
    // saved locally.
    d.StoreWithoutCheck();
    editor.RefreshDocument();
}

void RecordEditor::OnAddRecordCalis() { CalisCommand(*this, *document_, 1); }

void RecordEditor::OnUpdateRecordCalis() { CalisCommand(*this, *document_, 2); }

// --- field links ----------------------------------------------------------------------

void RecordEditor::OnUrl() {
    CatalogDocument& d = *document_;
    const int start = d.FieldStart();
    const int end = d.FieldEndOf(start);
    // The $u at the cursor comes first, then the first $u of the field; -1 means that there is
    // none and a new one will be added.
    int found = d.Entry(d.cursorEntry).code == U'u' ? d.cursorEntry : -1;
    for (int i = start; found < 0 && i < end; ++i)
        if (d.Entry(i).code == U'u')
            found = i;
    std::string address = found >= 0 ? EncodeUtf8(d.Entry(found).text) : std::string();
    const auto& browser = GetEditorRunners().browserDialog;
    if (!browser)
        return Beep();
    if (!browser(*this, address))
        return;
    // The slot may hold another dialog than the default one, so the limit of 2000 bytes is applied
    // here again.
    if (address.size() > 2000)
        address.resize(2000);
    d.SaveUndoState();
    const std::u32string text = DecodeUtf8(address);
    if (found >= 0) {
        d.MutableEntry(found).SetText(text);
    } else {
        DocumentEntry added;
        added.script = d.Entry(d.cursorEntry).script;
        added.MakeContinuation();
        added.code = U'u';
        added.SetText(text);
        // The new $u goes to the end of the field, as a continuation in the cursor entry's script.
        // The index end is then the new entry, on which the cursor is placed.
        d.InsertEntry(added, end);
        found = end;
    }
    d.cursorEntry = found;
    d.cursorColumn = DocumentEntry::kTextColumn;
    OnStructureChanged(1);
    SetSentFlag(false);
    CollapseSelection();
    d.SaveLocal();
    RefreshDocument();
}

std::string RecordEditor::RdaAddress(bool maskPassword) const {
    const CatalogDocument& d = *document_;
    const std::string prefix = ProgramSetting("RdaToolkit", "RdaURL", 200);
    const std::string user = ProgramSetting("RdaToolkit", "RdaUser", 50);
    const std::string password = ProgramSetting("RdaToolkit", "RdaPassword", 50);
    const std::string kind = LibraryBaseKind();
    const DocumentEntry& lead = d.Entry(d.FieldStart());
    // A blank indicator or code gives an empty string, and its part of the address is left out.
    // The digit 0 is not blank and is kept.
    const auto one = [](char32_t c) { return c == U' ' ? std::string() : EncodeUtf8(std::u32string(1, c)); };
    // Field 24510 with the cursor on $a in a bibliographic base gives the prefix, then
    // "Bib&tag=245&subfld=a&indpos=1st&ind=1&indpos=2nd&ind=0". Any base kind other than "AUT"
    // counts as bibliographic.
    std::string address = prefix + (kind == "AUT" ? "Auth" : "Bib");
    address += "&tag=" + QueryValue(lead.Tag3());
    if (const std::string code = one(d.Entry(d.cursorEntry).code); !code.empty())
        address += "&subfld=" + QueryValue(code);
    if (const std::string i1 = one(lead.tag[3]); !i1.empty())
        address += "&indpos=1st&ind=" + QueryValue(i1);
    if (const std::string i2 = one(lead.tag[4]); !i2.empty())
        address += "&indpos=2nd&ind=" + QueryValue(i2);
    // Name and password are added together if either is set. The masked form puts five stars for
    // any password, so its length does not show; an empty password stays empty.
    if (!user.empty() || !password.empty())
        address += "&username=" + QueryValue(user) + "&password=" +
                   (maskPassword && !password.empty() ? std::string("*****") : QueryValue(password));
    return address;
}

bool RecordEditor::RdaEnabled() {
    const std::string value = ProgramSetting("RdaToolkit", "RdaEnabled", 2);
    // Only the first letter counts, in either case.
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

void RecordEditor::ReadRdaLibraryValues() {
    // Both values are cleared first, so they read 0 whenever the toolkit is off, no record is open
    // or a call fails.
    marcTypeValue = gndAuthorityValue = 0;
    if (!RdaEnabled() || document_ == nullptr)
        return;
    auto& request = requests::C0151Request::Instance();
    const auto first = [&](const char* name) {
        RequestResult out;
        BeginServerWait();
        request.Execute(out, document_->Db(), name);
        EndServerWait();
        // Only the first character of the value is kept. It is read before the next call, as both
        // calls share one request object. Failures are not shown.
        return out.status == 0 && !request.Value().empty() ? request.Value()[0] : '\0';
    };
    marcTypeValue = first("TAB100-MARC-TYPE");
    gndAuthorityValue = first("TAB100-GND-AUT");
}

void RecordEditor::OnRdaToolkit() {
    const auto& start = GetEditorRunners().outsideBrowser;
    if (!start)
        return Beep();
    // The address holds the password: it goes to the browser only, never into a message or log.
    start(*this, RdaAddress(), RdaAddress(true));
}

void RecordEditor::OnExpandFromBarcode() {
    CatalogDocument& d = *document_;
    CatalogTables* tables = Tables();
    // Without tables the record's own base serves as the item library.
    const std::string library = tables != nullptr ? tables->CurrentLibrary() : d.Db();
    std::string barcode;
    // The prompt gets this editor as owner only while its window exists; otherwise it has none.
    if (RunReturnPromptDialog(IsWindow() ? this : nullptr, "OpenArticleRecord", barcode, 30,
                              "AutoInputOpenArticleRecordBarcode", library.c_str(), 2) != win::cmd::Ok)
        return;
    barcode = TrimRight(barcode);
    auto& look = C0174Request::Instance();
    // The item is found in two steps: the barcode gives document number and item sequence, and
    // these two give the item record. An error in either ends the command before the field is
    // touched.
    if (!ServerCall(this, [&](RequestResult& o) { look.ByBarcode(o, library, barcode); }))
        return;
    auto& item = requests::C0138Request::Instance();
    if (!ServerCall(this,
                    [&](RequestResult& o) { item.Get(o, library, look.DocumentNumber(), look.ItemSequence()); }))
        return;
    const requests::C0138Record& r = item.GetRecord();
    // The item's thirteen enumeration and chronology texts, in the order the item holds them.
    static constexpr char32_t kCodes[13] = {U'v', U'i', U'p', U'd', U'e', U'f', U'g',
                                            U'h', U'y', U'j', U'w', U'o', U'q'};
    // Indexes into kCodes: missing subfields are added in the order y j w o q, then v i p d e f g
    // h.
    static constexpr int kAppendOrder[13] = {8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 6, 7};
    const auto value = [&](int k) {
        // The text is trimmed as bytes, then cut by characters to what an entry can hold.
        std::u32string text = DecodeUtf8(TrimRight(r.enumeration[static_cast<std::size_t>(k)]));
        if (text.size() > DocumentEntry::kMaxText)
            text.resize(DocumentEntry::kMaxText);
        return text;
    };
    d.SaveUndoState();
    const int start = d.FieldStart();
    bool present[13] = {};
    for (int i = start; i < d.FieldEndOf(start); ++i)
        for (int k = 0; k < 13; ++k)
            if (d.Entry(i).code == kCodes[k]) {
                // An existing subfield is overwritten even if the item's text is empty, and a
                // repeated code gets the same text in each of its places.
                d.MutableEntry(i).SetText(value(k));
                present[k] = true;
            }
    // Subfields the field lacks are added even with empty text, so the field ends up with all
    // thirteen codes.
    for (int k : kAppendOrder) {
        if (present[k])
            continue;
        DocumentEntry added;
        added.script = d.Entry(start).script;
        added.MakeContinuation();
        added.code = kCodes[k];
        added.SetText(value(k));
        // The field's end is asked for again each time, so each new subfield lands behind the one
        // before it.
        d.InsertEntry(added, d.FieldEndOf(start));
    }
    const std::string title = TrimRight(r.description);
    if (!title.empty()) {
        auto& setup = requests::C0151Request::Instance();
        RequestResult out;
        BeginServerWait();
        setup.Execute(out, library, "TAB100-EXPAND-ITEM-UPD-TIT");
        EndServerWait();
        // Only a value of exactly "N" keeps the title from being replaced; a failed call or an
        // empty value lets it through.
        if (out.status != 0 || setup.Value() != "N")
            SetTitleFromItem(DecodeUtf8(title));
    }
    d.cursorEntry = start;
    d.cursorColumn = DocumentEntry::kTextColumn;
    CollapseSelection();
    SetSentFlag(false);
    OnStructureChanged(1);
    d.SaveLocal();
    RefreshDocument();
}

// Replaces the first $a of the first 245 field and leaves its other subfields and indicators
// alone. Without such a field or subfield nothing happens. The search starts at entry 1. The
// caller has saved the undo state already and saves and redraws afterwards.
void RecordEditor::SetTitleFromItem(const std::u32string& title) {
    CatalogDocument& d = *document_;
    for (int i = 1; i < d.EntryCount(); i = d.FieldEndOf(i)) {
        if (d.Entry(i).Tag3() != "245")
            continue;
        for (int k = i; k < d.FieldEndOf(i); ++k)
            if (d.Entry(k).code == U'a') {
                d.MutableEntry(k).SetText(title);
                return;
            }
        return;
    }
}

// --- record information and hand-over -------------------------------------------------

void RecordEditor::OnOpac() {
    CatalogDocument& d = *document_;
    const auto& opac = GetEditorRunners().opac;
    if (!opac)
        return Beep();
    // The catalogue is handed only base and number, so it cannot show edits that were not sent;
    // the user is asked before going on with such a record.
    if (!d.IsSent() && ShowMessage(this, "RecordNotSavedOnServer", "d s", {d.SysId(), d.FileName()}) != 1)
        return;
    if (!opac(*this, d.Db(), d.SysId()))
        Beep();
}

static void HandToMurek(RecordEditor& editor, CatalogDocument& d, bool serials) {
    const auto& murek = GetEditorRunners().murek;
    // The comma expression turns the beep into a void value, which lets it stand in the return of
    // a void function whatever MessageBeep itself returns.
    if (!murek)
        return win::MessageBeep(0xFFFFFFFFu), void();
    std::string base = d.Db();
    long number = d.SysId();
    // For a holdings record the linked bibliographic record is handed over instead, so both base
    // and number are replaced by the server's answer. If that call fails nothing is handed over.
    if (editor.LibraryBaseKind() == "HOL") {
        auto& c0206 = C0206Request::Instance();
        if (!ServerCall(&editor, [&](RequestResult& o) { c0206.Execute(o, d.Db(), d.SysId()); }))
            return;
        base = TrimRight(c0206.BibliographicBase());
        number = c0206.BibliographicDocument();
    }
    murek(editor, base, number, serials);
}

void RecordEditor::OnMurek() { HandToMurek(*this, *document_, false); }

void RecordEditor::OnSerial() { HandToMurek(*this, *document_, true); }

void RecordEditor::OnShowLocalOwner() {
    const auto& runner = GetEditorRunners().localOwner;
    if (!runner)
        return Beep();
    runner(*this, document_->Db(), document_->SysId());
}

void RecordEditor::OnDocumentTriggers() {
    const auto& runner = GetEditorRunners().documentTriggers;
    if (!runner)
        return Beep();
    runner(*this, document_->Db(), document_->SysId());
}

void RecordEditor::OnShowCataloger() {
    const auto& runner = GetEditorRunners().catalogerInfo;
    if (!runner)
        return Beep();
    runner(*this);
}

void RecordEditor::OnShowHistory() {
    const auto& runner = GetEditorRunners().recordHistory;
    if (!runner)
        return Beep();
    runner(*this, document_->Db(), document_->SysId());
}

void RecordEditor::OnShowSearchInfo() {
    EditorExpandPane* pane = ExpandPane();
    // Tested before the server is asked, as the answer has no other place to be shown.
    if (pane == nullptr)
        return Beep();
    auto& request = requests::C1002Request::Instance();
    if (ServerCall(this, [&](RequestResult& o) { request.Put(o, document_->Db(), document_->SysId(), 999); }))
        pane->ShowPreview(TrimRight(request.ReplyText()));
}

void RecordEditor::OnPrint() {
    const auto& runner = GetEditorRunners().printFormat;
    if (!runner)
        return Beep();
    const std::string format = runner(*this);
    // An empty format means that the choice was cancelled; nothing is printed or saved.
    if (format.empty())
        return;
    document_->Print(format);
    document_->SaveLocal();
}

}  // namespace vorla::catalog
