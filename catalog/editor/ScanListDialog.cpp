/*
 * Replaces a subfield or a whole field of the open record with a heading picked from a server
 * index. RunScanListDialog builds a ScanListDialog, whose constructor finds the scan code, lets
 * LibraryListDialog choose among several bases, prepares the search text and fetches the first
 * page; the window opens just when all of that succeeded. The pages and their "more" flags live in
 * the shared C0208Request, and TakePage copies them into the list. From there Choose writes the
 * heading into the record, JumpTo restarts the list through ScanJumpDialog, and ExpandHeading
 * opens a record found under the heading.
 */
#include "catalog/editor/ScanListDialog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/LocateListDialog.h"
#include "catalog/records/requests/CatalogRoad.h"
#include "catalog/records/requests/IndexScanRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "platform/win/Controls.h"
#include "requests/BrowseServices.h"
#include "requests/FindServices.h"
#include "requests/SessionServices.h"

namespace vorla::catalog {

namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;
using requests::RequestResult;

namespace {

constexpr unsigned kFillTimer = 1;

// The cast matters: isalpha is undefined for negative values, which bytes of UTF-8 text have where
// char is signed.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Pads with blanks to exactly five characters, "245" to "245  ", so that callers can index the tag
// and both indicators without testing the length.
std::string Head5(std::string_view s) {
    std::string out(s.substr(0, 5));
    out.resize(5, ' ');
    return out;
}

// Asked before a button's action runs, since the same action can be reached without a click, as
// when a double click in LibraryListDialog calls OnOK.
bool Usable(win::Window* w) {
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

std::string TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The heading without its "$$" marks and their codes.
std::string WithoutSubfieldMarks(std::string_view heading) {
    std::string out;
    // Each mark is skipped together with its code and nothing is put in its place:
    // "$$aSmith$$d1900" gives "Smith1900". A "$$" at the very end moves i past the size, which
    // just ends the loop.
    for (std::size_t i = 0; i < heading.size();) {
        if (heading.substr(i, 2) == "$$") {
            i += 3;
            continue;
        }
        out += heading[i++];
    }
    return out;
}

// Any character other than a digit, a blank included, makes the whole number 0, as does empty
// input. The callers here pass at most nine digits, which fit a 32-bit long.
long Number(std::string_view digits) {
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// MARC 21 ----------------------------------------------------------------------------------

std::string Marc21FieldHead(std::string_view fieldIn, std::string_view heading) {
    // Works out the tag and indicators a field gets when a heading is put into it. Usually the
    // field keeps its first digit and takes the rest from the heading: field "70012" with heading
    // "1101 " becomes "71012", the second indicator staying because 6xx and 7xx fields keep their
    // own.
    const std::string field = Head5(fieldIn);
    const std::string_view ftag = std::string_view(field).substr(0, 3);
    if (std::any_of(ftag.begin(), ftag.end(), IsLetter))
        return field;
    const bool letterIndicator = IsLetter(field[3]) || IsLetter(field[4]);
    const std::string htag = std::string(heading.substr(0, std::min<std::size_t>(3, heading.size())));
    auto headingAt = [&](std::size_t i) { return i < heading.size() ? heading[i] : ' '; };
    std::string out = field;
    // These fields keep their tag and indicators whatever the heading is: 610 with a 151 or 410
    // heading, 24x, a few single tags, and every case with a 9 in either tag.
    const bool keep = (ftag == "610" && (htag == "151" || htag == "410")) ||
                      htag.find('9') != std::string::npos || ftag.substr(0, 2) == "24" || ftag == "440" ||
                      ftag.find('9') != std::string_view::npos || ftag == "255" || ftag == "043" ||
                      ftag == "072" || ftag == "080";
    if (keep)
        return field;
    // Subject and genre fields follow the heading's type but keep both indicators: "650 0" with a
    // 151 heading becomes "651 0".
    if (ftag == "650" || ftag == "655") {
        out[1] = headingAt(1);
        out[2] = headingAt(2);
        return out;
    }
    // For a uniform title the heading's second indicator moves to the field's first, where these
    // fields hold the count of nonfiling characters: "630 0" with "130 4" becomes "63040". The
    // second indicator is blanked for 130, and for 730 unless it is 2.
    if (htag == "130" && (ftag == "130" || ftag == "630" || ftag == "730")) {
        out[3] = heading.size() <= 4 ? ' ' : headingAt(4);
        if (ftag == "130" || (ftag == "730" && field[4] != '2'))
            out[4] = ' ';
    } else {
        out[1] = headingAt(1);
        out[2] = headingAt(2);
        out[3] = headingAt(3);
        if (ftag[0] != '6' && ftag[0] != '7')
            out[4] = headingAt(4);
    }
    // Indicators containing a letter are put back as they were, overriding what the branches above
    // took from the heading.
    if (letterIndicator) {
        out[3] = field[3];
        out[4] = field[4];
    }
    return out;
}

// Compares a table pattern with a key of tag, two indicators and subfield code. The tag must be
// equal, '#' stands for any indicator or code, and a blank indicator equals '-'. So "100##a"
// matches "1001 a" but not "1001 b".
bool ScanPatternMatches(std::string_view pattern, std::string_view key) {
    if (pattern.size() < 6 || key.size() < 6)
        return false;
    if (pattern.substr(0, 3) != key.substr(0, 3))
        return false;
    for (std::size_t i = 3; i < 5; ++i) {
        const char p = pattern[i] == ' ' ? '-' : pattern[i];
        const char k = key[i] == ' ' ? '-' : key[i];
        if (p != '#' && p != k)
            return false;
    }
    return pattern[5] == '#' || pattern[5] == key[5];
}

bool FindScanCodes(const std::vector<ScanCode>& rows, std::string_view key, std::string_view ownBase,
                   std::string& ownCode, std::vector<ScanCandidate>& others, std::string& mergeCodes) {
    ownCode.clear();
    others.clear();
    if (rows.empty())
        return false;
    // The first row names the bases, and column c of each later row holds the scan code for the
    // base in column c. Rows and header therefore need the same number of columns.
    const ScanCode& header = rows.front();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const ScanCode& row = rows[r];
        if (!ScanPatternMatches(row.key, key))
            continue;
        // The first matching row ends the search, so a specific pattern has to stand above a
        // general one in the table. Without a match mergeCodes keeps its old value.
        mergeCodes = row.codes;
        for (std::size_t c = 0; c < row.bases.size(); ++c) {
            const std::string& base = header.bases[c];
            const std::string& code = row.bases[c];
            if (base.empty() || code.empty())
                continue;
            if (ownCode.empty() && base == ownBase)
                ownCode = code;
            else
                others.push_back({base, code});
        }
        return true;
    }
    return false;
}

// ScanListDialog ---------------------------------------------------------------------------

ScanListDialog::ScanListDialog(win::Window* parent, CatalogDocument& document, int local, int fieldMode,
                               bool& ok)
    : ABaseDialog(parent, "ScanList", (RegisterCatalogDialogTemplates(), kTemplate)),
      document_(document),
      fieldMode_(fieldMode),
      bases_("SearBase.dat") {
    // Stays false through every early return below and turns true on the last line, which tells
    // RunScanListDialog whether there is a list to show.
    ok = false;
    bases_.Load();
    if (document.EntryCount() == 0)
        return;
    const int start = document.FieldStart();
    const int cursor = std::clamp(document.cursorEntry, 0, document.EntryCount() - 1);
    const DocumentEntry& head = document.Entry(start);
    fieldHead_ = head.TagText();
    // The key grows in steps: tag and indicators, the subfield code at position 5 (left blank when
    // a whole field is scanned), and after the table lookup the script at position 7, as in "1001
    // a L".
    key_ = fieldHead_ + " ";
    std::string include;
    ReadProgramSetting("Scan", "IncludeAUTData", "Y", include, 8, 1, 1);
    C0208Request::Instance().SetIncludeAuthority(include == "Y");
    if (fieldMode_ == 0) {
        const char32_t code = document.Entry(cursor).code;
        if (code == U' ' || code == U'-') {
            ShowMessage(parent, "ScanNoSubField", "");
            return;
        }
        key_[5] = static_cast<char>(code < 0x80 ? code : U'?');
    }
    const CatalogTables* tables = GetCatalogTables();
    const LibraryTables* library = tables != nullptr ? tables->FindTables(document.Db()) : nullptr;
    // A base without tables of its own falls back to those of the current library.
    if (library == nullptr && tables != nullptr)
        library = &tables->Current();
    std::string ownCode;
    std::vector<ScanCandidate> others;
    if (library == nullptr ||
        !FindScanCodes(library->scanCodes, key_, document.Db(), ownCode, others, mergeCodes_)) {
        ShowMessage(parent, "ScanCodeNotDefined", "s", {key_});
        return;
    }
    // With local 1 the list comes from the record's own base; otherwise the bases found in the
    // other columns are offered.
    if (local == 1) {
        if (ownCode.empty()) {
            ShowMessage(parent, "ScanCodeNotDefinedForLibrary", "s s", {key_, document.Db()});
            return;
        }
        base_ = document.Db();
        scanCode_ = ownCode;
    } else {
        if (others.empty()) {
            ShowMessage(parent, "ScanCodeNotOtherDefined", "s s", {key_, document.Db()});
            return;
        }
        int chosen = 0;
        // One candidate is taken without asking. Cancelling the choice returns with ok still
        // false, so no list opens.
        if (others.size() > 1) {
            LibraryListDialog choice(GetCatalogMainFrame() != nullptr ? GetCatalogMainFrame() : parent,
                                     bases_, others, fieldMode_, chosen);
            if (choice.DoModal() != cmd::Ok)
                return;
        }
        chosen = std::clamp(chosen, 0, static_cast<int>(others.size()) - 1);
        base_ = others[static_cast<std::size_t>(chosen)].base;
        scanCode_ = others[static_cast<std::size_t>(chosen)].scanCode;
    }
    key_.resize(8, ' ');
    key_[7] = static_cast<char>(head.script < 0x80 ? head.script : U'L');
    if (fieldMode_ != 0) {
        std::size_t total = 0;
        for (int i = start; i < document.FieldEndOf(start); ++i) {
            const DocumentEntry& entry = document.Entry(i);
            const std::string text = EncodeUtf8Within(entry.text, 1993);
            // Each subfield counts three bytes for its mark and code besides its text. The loop
            // stops at the first one that does not fit instead of trying shorter ones after it, so
            // the text stays an unbroken beginning of the field.
            if (total + text.size() + 3 > kMaxScanText)
                break;  // the scan text ends with the last subfield that fits
            if (entry.code != U' ')
                AppendUtf8(scanText_ += "$$", entry.code);
            scanText_ += text;
            total += text.size() + 3;
        }
    } else {
        scanText_ = EncodeUtf8Within(document.Entry(cursor).text, kMaxScanText);
    }
    // Runs for a whole field or for the field's first subfield, and the reply's text replaces the
    // scan text. A failure is shown, but the scan goes on with the text built above.
    if (fieldMode_ != 0 || cursor == start) {
        RequestResult out;
        BeginServerWait();
        C0211Request::Instance().Execute(out, document.Db(), fieldHead_, scanText_);
        EndServerWait();
        if (out.status != 0)
            ShowRequestError(parent, out, true);
        else
            scanText_ = C0211Request::Instance().Text();
    }
    const int row = bases_.FindByCode(base_);
    if (row < 0 || bases_.Row(row).library.empty()) {
        ShowMessage(parent, "WrongBase", "s", {base_});
        return;
    }
    baseLibrary_ = bases_.Row(row).library;
    // Has to follow the assignment of baseLibrary_, which IsExternal() looks at.
    if (fieldMode_ != 0 && IsExternal()) {
        ShowMessage(parent, "Z39CantScanByField", "");
        return;
    }
    RequestResult out;
    BeginServerWait();
    // Fetches the first page into the shared request; ShowFirstPage reads it from there when the
    // window opens, so no other scan may run in between.
    C0208Request::Instance().Text(out, baseLibrary_, scanCode_, base_, std::string(1, key_[7]), scanText_,
                                  "");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        return;
    }
    AddListBox(kList, false, true);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddButton(kJumpTo);
    AddButton(kExpand);
    AddButton(kFull);
    AddStatic(kLine);
    ok = true;
}

ScanListDialog::~ScanListDialog() = default;

bool ScanListDialog::IsExternal() const {
    return IsExternalLibrary(baseLibrary_);
}

AListBox& ScanListDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

const win::MessageMap& ScanListDialog::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Timer, &ScanListDialog::OnTimerMessage)}};
    return map;
}

void ScanListDialog::SetTitle() {
    if (TextTable* texts = GetTextTable())
        SetWindowTextAnsi(
            FormatWithArgs(texts->GetDialogText("ScanList", "Title", "s s"), {base_, scanCode_}, 500));
}

int ScanListDialog::TakePage(bool top) {
    const auto& lines = C0208Request::Instance().Lines();
    const auto all = lines.All();
    if (List().HeaderFormat().empty() && !all.empty())
        List().SetHeaderFormat(all.front());
    int added = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (List().LineCount() >= kMaxLines)
            break;
        // Inserting at the running count keeps the page's order above the old lines: A, B and C go
        // to rows 0, 1 and 2, and the former first line ends up in row 3.
        if (top)
            List().InsertLine(all[i], added);
        else
            List().AddLine(all[i]);
        ++added;
    }
    return added;
}

void ScanListDialog::ShowFirstPage() {
    List().FreeLines();
    const auto& request = C0208Request::Instance();
    TakePage(false);
    // When the reply says that one line precedes the scan text, the selection starts on the second
    // line, the one searched for. An empty list gets no selection.
    const bool before = request.LinesBefore() == 1 && request.Lines().Size() > 1 && List().LineCount() > 1;
    List().SetCurSel(List().LineCount() > 0 ? (before ? 1 : 0) : -1);
    UpdateExpand();
}

bool ScanListDialog::OnInitDialog() {
    Resizer().AddControl(Child(kList), 15, kList);
    for (int id : {static_cast<int>(cmd::Ok), kJumpTo, kExpand, kFull})
        Resizer().AddControl(Child(id), 6, id);
    Resizer().AddControl(Child(cmd::Cancel), 10, cmd::Cancel);
    Resizer().AddControl(Child(cmd::Help), 10, cmd::Help);
    Resizer().AddControl(Child(kLine), 14, kLine);
    if (!ABaseDialog::OnInitDialog())
        return false;
    SetTitle();
    List().SetPageNotify(1);
    ShowFirstPage();
    // The rest of the filling waits for a timer because Fill() goes by the scroll bar, which a
    // list not yet shown does not have.
    SetTimer(kFillTimer, 1);
    // Both buttons look up records by heading number, and lines from an external library are used
    // here as plain heading text.
    if (IsExternal()) {
        Item(kExpand)->Show(false);
        Item(kFull)->Show(false);
    }
    UpdatePaging();
    return true;
}

win::LResult ScanListDialog::OnTimerMessage(win::WParam id, win::LParam) {
    if (id == kFillTimer) {
        // Stopped before the filling starts, so the timer triggers it once.
        KillTimer(kFillTimer);
        Fill();
    }
    return 0;
}

// Adds pages until the list is long enough to scroll, first forwards and then, when nothing
// follows, backwards. An error or an empty page ends it without a message, as the user did not ask
// for these pages.
void ScanListDialog::Fill() {
    auto& request = C0208Request::Instance();
    // A server that always answers "more" would otherwise be asked for ever
    // while no scroll bar shows (a hidden list never shows one).
    while (!List().HasScrollBar() && List().LineCount() < kMaxLines) {
        RequestResult out;
        int added = 0;
        if (request.MoreAfter()) {
            request.Execute(out, baseLibrary_, scanCode_, "", PageDirection::Forward);
            if (out.status != 0)
                break;
            added = TakePage(false);
        } else if (request.MoreBefore()) {
            const int selected = List().GetCurSel();
            request.Execute(out, baseLibrary_, scanCode_, "", PageDirection::Backward);
            if (out.status != 0)
                break;
            added = TakePage(true);
            // Lines added on top push the selected one down, so the selection moves with it: row 1
            // becomes row 21 after 20 new lines.
            if (selected >= 0)
                List().SetCurSel(selected + added);
        } else {
            break;
        }
        if (added == 0)
            break;
    }
    UpdatePaging();
}

// Tells the list in which directions it may ask for more: 1 both, 2 before, 3 after, 4 neither.
// Needed after each page, because the request's flags change with every reply.
void ScanListDialog::UpdatePaging() {
    const auto& request = C0208Request::Instance();
    const bool before = request.MoreBefore(), after = request.MoreAfter();
    List().SetListMode(before && after ? 1 : before ? 2 : after ? 3 : 4);
}

void ScanListDialog::NextPage() {
    auto& request = C0208Request::Instance();
    if (!request.MoreAfter() || List().LineCount() >= kMaxLines)
        return;
    const int last = List().LineCount() - 1;
    // Noted before the page is added. A user who stood on the last line is moved to the first new
    // one; any other selection stays.
    const bool onLast = List().GetCurSel() == last;
    RequestResult out;
    request.Execute(out, baseLibrary_, scanCode_, "", PageDirection::Forward);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (TakePage(false) > 0 && onLast)
        List().SetCurSel(last + 1);
    UpdatePaging();
}

void ScanListDialog::PreviousPage() {
    auto& request = C0208Request::Instance();
    if (!request.MoreBefore() || List().LineCount() >= kMaxLines)
        return;
    const int selected = List().GetCurSel();
    RequestResult out;
    request.Execute(out, baseLibrary_, scanCode_, "", PageDirection::Backward);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const int added = TakePage(true);
    if (added > 0) {
        // Scrolls so that the last new line is on top with the former first line right below it.
        // With 20 lines added, the top becomes row 19 and a selection in row 0 moves to row 20.
        List().SetTopIndex(added - 1);
        List().SetCurSel(selected <= 0 ? added : selected + added);
        if (selected > 0)
            List().SetCurSel(selected + added);
    }
    UpdatePaging();
}

// Returns the selected line's key, empty without a selection. For lines that are not external the
// callers read it by position: heading number in 0 to 8, base in 9 to 13, document number in 14 to
// 22.
std::string ScanListDialog::SelectedKey() {
    std::string key;
    if (List().GetCurSel() >= 0)
        List().GetLineText(key, List().GetCurSel());
    return key;
}

void ScanListDialog::UpdateExpand() {
    // A key of nine characters or fewer has just the heading number and no base, so there is
    // nothing to expand into.
    if (win::Window* expand = Item(kExpand))
        expand->Enable(SelectedKey().size() > 9);
}

// Puts the selected heading into the record and closes the dialog. The heading is fetched before
// the undo state is saved, so a failing request leaves both the record and its undo history
// untouched.
void ScanListDialog::Choose() {
    const std::string key = SelectedKey();
    if (key.empty())
        return;
    std::string headingLine;
    std::string headingText;
    if (!IsExternal()) {
        auto& heading = C0205Request::Instance();
        RequestResult out;
        BeginServerWait();
        heading.Execute(out, baseLibrary_, Number(key.substr(0, 9)), document_.Db());
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        headingLine = heading.HeadingLine();
        headingText = heading.HeadingText();
    } else {
        headingText = key;
    }
    document_.SaveUndoState();
    const int start = document_.FieldStart();
    if (fieldMode_ == 0) {
        // The text goes into a single subfield, so the marks inside the heading are taken out. An
        // external line is its own text and is used as it stands.
        const std::string text = IsExternal() ? headingText : WithoutSubfieldMarks(headingText);
        const int cursor = std::clamp(document_.cursorEntry, 0, document_.EntryCount() - 1);
        document_.MutableEntry(cursor).SetText(DecodeUtf8(text, DocumentEntry::kMaxText));
        document_.cursorColumn = DocumentEntry::kTextColumn;
    } else {
        std::string marcType;
        RequestResult out;
        BeginServerWait();
        requests::C0151Request::Instance().Execute(out, baseLibrary_, "TAB100-MARC-TYPE");
        EndServerWait();
        // The field is retagged just when the library's setting starts with '1' and the heading's
        // line is known. A failed request for the setting is no error here: the subfields are
        // merged and the tag stays.
        if (out.status == 0 && !requests::C0151Request::Instance().Value().empty() &&
            requests::C0151Request::Instance().Value()[0] == '1' && !headingLine.empty()) {
            document_.SetTagText(Marc21FieldHead(fieldHead_, std::string_view(headingLine).substr(0, 5)),
                                 start, true);
        }
        // mergeCodes_ comes from the scan table row that matched when the dialog was built.
        document_.MergeSubfields(headingText, mergeCodes_, start);
        document_.cursorEntry = document_.FieldStart();
        document_.cursorColumn = DocumentEntry::kTextColumn;
    }
    EndDialog(cmd::Ok);
}

// Offers the selected heading as the new starting text, or the last scan text when nothing is
// selected.
void ScanListDialog::JumpTo() {
    const std::string key = SelectedKey();
    std::string text = scanText_;
    if (!key.empty()) {
        if (IsExternal()) {
            text = key;
        } else {
            RequestResult out;
            BeginServerWait();
            C0205Request::Instance().Jump(out, baseLibrary_, Number(key.substr(0, 9)));
            EndServerWait();
            // Without the heading's text there is nothing to jump from.
            if (out.status != 0) {
                ShowRequestError(this, out, true);
                return;
            }
            text = C0205Request::Instance().HeadingText();
        }
    }
    // The jump dialog works on local copies, which are taken over after the server has answered.
    // Cancelling or a failed request so leaves the code, text and title as they were, and later
    // pages are asked for with the same code as the lines shown.
    std::string include = includeText_;
    std::string code = scanCode_;
    ScanJumpDialog jump(this, baseLibrary_, base_, text, include, code);
    if (jump.DoModal() != cmd::Ok)
        return;
    RequestResult out;
    BeginServerWait();
    C0208Request::Instance().Text(out, baseLibrary_, code, base_,
                                  std::string(1, key_.size() > 7 ? key_[7] : 'L'), text, include);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    scanCode_ = code;
    scanText_ = text;
    includeText_ = include;
    SetTitle();
    ShowFirstPage();
    Fill();
}

// Lists the records behind the selected heading and opens the one chosen. With full set the server
// names the base and records; otherwise both are taken from the line's key, or found through the
// heading.
void ScanListDialog::ExpandHeading(bool full) {
    const std::string key = SelectedKey();
    if (key.size() <= 9 && !full)
        return;
    const long heading = Number(key.substr(0, 9));
    std::string base = key.size() > 9 ? TrimRight(key.substr(9, 5)) : base_;
    std::vector<long> numbers;
    RequestResult out;
    // Takes two requests: the first builds a set on the server, the second reads its document
    // numbers. Both report into the shared out, so a single test further down covers every route,
    // and numbers stays empty after a failure.
    auto setOf = [&](const std::string& db, std::span<const long> headings) {
        BeginServerWait();
        requests::C1012Request::Instance().Execute(out, baseLibrary_, db, headings, false);
        if (out.status == 0)
            requests::C1010Request::Instance().GetSet(out, baseLibrary_,
                                                      requests::C1012Request::Instance().CreatedSet(), 0);
        EndServerWait();
        if (out.status == 0)
            numbers = requests::C1010Request::Instance().DocumentNumbers();
    };
    if (full) {
        BeginServerWait();
        C0210Request::Instance().Execute(out, baseLibrary_, heading, document_.Db());
        EndServerWait();
        if (out.status == 0) {
            base = C0210Request::Instance().Base();
            const std::vector<long> records = C0210Request::Instance().Documents();
            setOf(base, records);
        }
    } else {
        // A long enough key can name one document directly, and then no request is made.
        // "000001234ABC01000000567" stands for heading 1234, base "ABC01" and document 567; a zero
        // or missing document number leads to the search by heading.
        const long document = key.size() >= 23 ? Number(key.substr(14, 9)) : 0;
        if (document != 0) {
            numbers = {document};
        } else {
            const long headings[] = {heading};
            setOf(base, headings);
        }
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    std::vector<long> chosen;
    if (ShowDocumentChoice(this, base, numbers, chosen, 1, "001", false) != 1 || chosen.empty())
        return;
    // The list closes as cancelled because the record was not changed, and it closes before the
    // main frame opens the other document.
    EndDialog(cmd::Cancel);
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->OpenDocument(4, "", base, chosen.front(), 0);
}

bool ScanListDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList) {
        switch (code) {
            case notify::ListDblClick:
                Choose();
                return true;
            case notify::ListSelChange:
                UpdateExpand();
                return true;
            // The list itself asks for more lines in this way; both handlers test the request's
            // flags again, so an ask with nothing left does no harm.
            case kListWantsMoreAfter:
                NextPage();
                return true;
            case kListWantsMoreBefore:
                PreviousPage();
                return true;
            default:
                break;
        }
    }
    if (code == notify::Clicked) {
        if (id == kJumpTo && Usable(Item(kJumpTo))) {
            JumpTo();
            return true;
        }
        if (id == kExpand && Usable(Item(kExpand))) {
            ExpandHeading(false);
            return true;
        }
        if (id == kFull && Usable(Item(kFull))) {
            ExpandHeading(true);
            return true;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// ScanJumpDialog ---------------------------------------------------------------------------

std::vector<std::string> ScanJumpDialog::CodesOfBase(const std::vector<ScanCode>& rows,
                                                     std::string_view base) {
    // Collects the scan codes of one base down its column of the table, in table order, leaving
    // out empty ones and repeats: "AUT", "", "TIT", "AUT" gives "AUT" and "TIT". A base heading
    // several columns has them all searched.
    std::vector<std::string> codes;
    if (rows.empty())
        return codes;
    for (std::size_t c = 0; c < rows.front().bases.size(); ++c) {
        if (rows.front().bases[c] != base)
            continue;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::string& code = rows[r].bases[c];
            if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
        }
    }
    return codes;
}

ScanJumpDialog::ScanJumpDialog(win::Window* parent, const std::string& baseLibrary, const std::string& base,
                               std::string& text, std::string& includeText, std::string& scanCode)
    : ABaseDialog(parent, "ScanJump", (RegisterCatalogDialogTemplates(), kTemplate)),
      baseLibrary_(baseLibrary),
      base_(base),
      text_(text),
      include_(includeText),
      scanCode_(scanCode) {
    std::string combined;
    ReadCommonSetting("Main", "CombinedCharSupported", "N", combined, 8, 1, 1);
    // The setting decides which kind of edit takes the input. The other pair of controls is added
    // as plain statics and hidden in OnInitDialog, and TextId() and IncludeId() are used to reach
    // the pair in use.
    combined_ = !combined.empty() && (combined[0] == 'Y' || combined[0] == 'y');
    if (combined_) {
        AddFontEdit(kFontText, 2000);
        AddFontEdit(kFontInclude, 500);
        AddStatic(kText);
        AddStatic(kInclude);
    } else {
        AddUnicodeEdit(kText, nullptr, 2000);
        AddUnicodeEdit(kInclude, nullptr, 500);
        AddStatic(kFontText);
        AddStatic(kFontInclude);
    }
    AddStatic(6035);
    AddStatic(6040);
    AddStatic(6051);
    AddComboBox(kCodes);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    if (const CatalogTables* tables = GetCatalogTables())
        codes_ = CodesOfBase(tables->Current().scanCodes, base_);
}

bool ScanJumpDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    Item(combined_ ? kText : kFontText)->Show(false);
    Item(combined_ ? kInclude : kFontInclude)->Show(false);
    Item(TextId())->SetText(text_);
    Item(IncludeId())->SetText(include_);
    // An external library gets no include text, so the edit and control 6040 are hidden; the edit
    // still holds its value, which OnOK reads back.
    if (IsExternalLibrary(baseLibrary_)) {
        Item(IncludeId())->Show(false);
        Item(6040)->Show(false);
    }
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kCodes))) {
        combo->ResetContent();
        // If the current scan code is not in the list, the first one is selected. With no codes
        // nothing is, and OnOK then leaves the code unchanged.
        int selected = 0;
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            combo->AddString(codes_[i]);
            if (codes_[i] == scanCode_)
                selected = static_cast<int>(i);
        }
        combo->SetCurSel(codes_.empty() ? -1 : selected);
    }
    UpdateOk();
    return true;
}

// Scanning needs a text to start from, so OK is disabled while the field is empty. OnCommand calls
// this on each change of that edit.
void ScanJumpDialog::UpdateOk() {
    Item(cmd::Ok)->Enable(!Item(TextId())->Text().empty());
}

void ScanJumpDialog::OnOK() {
    if (!Usable(Item(cmd::Ok)))
        return;
    // JumpTo reads its own variables after the dialog closes, so text_, include_ and scanCode_
    // have to refer to the caller's variables. They are written here alone, which leaves them
    // unchanged on a cancel.
    text_ = CutToWholeCharacter(Item(TextId())->Text(), 2000);
    include_ = CutToWholeCharacter(Item(IncludeId())->Text(), kMaxInclude);
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kCodes));
        combo != nullptr && combo->GetCurSel() >= 0 && combo->GetCurSel() < static_cast<int>(codes_.size()))
        scanCode_ = codes_[static_cast<std::size_t>(combo->GetCurSel())];
    EndDialog(cmd::Ok);
}

bool ScanJumpDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == TextId() && code == notify::EditChange) {
        UpdateOk();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// LibraryListDialog ------------------------------------------------------------------------

LibraryListDialog::LibraryListDialog(win::Window* parent, const DatabaseListFile& bases,
                                     const std::vector<ScanCandidate>& candidates, int fieldMode, int& index)
    : ABaseDialog(parent, "LibraryList", (RegisterCatalogDialogTemplates(), kTemplate)),
      bases_(bases),
      candidates_(candidates.begin(), candidates.begin() + std::min(candidates.size(), kMaxCandidates)),
      fieldMode_(fieldMode),
      index_(index) {
    AddListBox(kList, false, true);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(98);
}

AListBox& LibraryListDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

bool LibraryListDialog::OnInitDialog() {
    Resizer().AddControl(Child(kList), 15, kList);
    Resizer().AddControl(Child(cmd::Ok), 6, cmd::Ok);
    Resizer().AddControl(Child(cmd::Cancel), 10, cmd::Cancel);
    Resizer().AddControl(Child(cmd::Help), 10, cmd::Help);
    Resizer().AddControl(Child(98), 14, 98);
    if (!ABaseDialog::OnInitDialog())
        return false;
    TaggedStringList header;
    List().SetHeaderFormat(BuildColumnHeader(header, "CAT_SCAN_LIB_LIST", 'L'));
    for (const ScanCandidate& candidate : candidates_) {
        const int row = bases_.FindByCode(candidate.base);
        // A base missing from the base list, or listed without a name or library, is reported and
        // left out while the other candidates still appear.
        if (row < 0 || bases_.Row(row).name.empty() || bases_.Row(row).library.empty()) {
            ShowMessage(GetCatalogMainFrame(), "WrongBase", "s", {candidate.base});
            continue;
        }
        // Whole fields cannot be scanned in an external library, so such bases are not offered
        // here; the scan dialog's constructor would refuse them anyway.
        if (fieldMode_ != 0 && IsExternalLibrary(bases_.Row(row).library))
            continue;
        TaggedStringList values;
        values.Add('L', bases_.Row(row).name);
        values.Add('L', candidate.scanCode);
        // Base and scan code together identify the candidate. Row numbers would not do, since
        // skipped candidates make them differ from the positions in candidates_.
        values.SetKey(candidate.base + candidate.scanCode);
        List().AddLine(BuildColumnLine(values, "CAT_SCAN_LIB_LIST", 'L'));
    }
    if (List().LineCount() == 0)
        Item(cmd::Ok)->Enable(false);
    else
        List().SetCurSel(0);
    return true;
}

void LibraryListDialog::OnOK() {
    if (!Usable(Item(cmd::Ok)) || List().GetCurSel() < 0)
        return;
    std::string key;
    List().GetLineText(key, List().GetCurSel());
    index_ = 0;
    // Finds the candidate again by its key. The index also fits the caller's list, because
    // candidates_ is the leading part of that list in the same order.
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i].base + candidates_[i].scanCode == key) {
            index_ = static_cast<int>(i);
            break;
        }
    EndDialog(cmd::Ok);
}

bool LibraryListDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == notify::ListDblClick) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int RunScanListDialog(win::Window* parent, CatalogDocument& document, int local, int fieldMode) {
    bool ok = false;
    ScanListDialog dialog(parent, document, local, fieldMode, ok);
    // The constructor has already shown its message where it has one, so the caller just gets a
    // cancel and no window appears.
    if (!ok)
        return cmd::Cancel;
    return dialog.DoModal();
}

}  // namespace vorla::catalog
