// The heading correction dialog.
#include "search/CorrectHeadingDlg.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "forms/ColumnSets.h"
#include "forms/CustomControlClass.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "requests/BrowseServices.h"
#include "core/RequestResult.h"
#include "search/CorrectDisplayDlg.h"
#include "search/Search3Templates.h"
#include "search/SearchSeams.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C1029Request;
using vorla::requests::RequestResult;

// Only the first character is compared, so "yes" counts as on. An empty value counts as off, and
// "N" is the default passed for a missing setting.
bool CombinedCharactersSupported() {
    std::string combined;
    ReadCommonSetting("Main", "CombinedCharSupported", "N", combined, 10, 1, 0);
    return !combined.empty() && (combined[0] == 'Y' || combined[0] == 'y');
}

// The buffer is as long as the input, so sanitising may drop bytes but must not add any; the
// resize then cuts it to the length SanitizeUtf8 returned.
std::string WellFormedText(std::string_view text) {
    std::string out(text.size(), '\0');
    out.resize(static_cast<std::size_t>(SanitizeUtf8(text.data(), static_cast<int>(text.size()), out.data())));
    return out;
}

// `tag` is the offset of the column's format mark and `tail` the length counted from there,
// including the six characters of the mark. With tag 0 and tail 10 the text is the four characters
// from offset 6. The check for tail below 6 keeps the subtraction from turning into a huge
// unsigned length.
std::string FirstColumnText(std::string_view line) {
    int tail = 0;
    float left = 0, right = 0;
    const int tag = ParseLineFormat(line, 0, tail, left, right);
    if (tag < 0 || tail < 6) {
        return {};
    }
    return std::string(line.substr(static_cast<std::size_t>(tag) + 6, static_cast<std::size_t>(tail - 6)));
}

const win::MessageMap& CorrectHeadingDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ListSelChange, kCurrent, &CorrectHeadingDlg::OnSelectHeading),
            win::MapControl(win::notify::EditChange, kFontEdit, &CorrectHeadingDlg::OnTextChange),
            win::MapControl(win::notify::EditChange, kUnicodeEdit, &CorrectHeadingDlg::OnTextChange),
        }};
    return map;
}

// Only the first 100 headings are kept, so a list of 130 is cut to 100 and all later requests work
// on those same 100. As `text` is held by reference, the caller's buffer has to outlive the
// dialog.
CorrectHeadingDlg::CorrectHeadingDlg(win::Window* parent, const std::string& library,
                                     const std::vector<long>& headings, std::string& text, int& status)
    : ABaseDialog(parent, "CorrectHeading", (RegisterSearch3Templates(), kTemplate)),
      library_(library.substr(0, 5)),
      headings_(headings.begin(),
                headings.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(headings.size(), 100))),
      text_(text) {
    status = 0;
    RequestResult out;
    vorla::BeginServerWait();
    C1029Request& request = C1029Request::Instance();
    request.Get(out, library_, headings_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    // The lines are copied because the request object is shared: the Correct call in OnInitDialog
    // replaces them before the dialog is finished.
    current_ = request.Lines();
    RegisterCustomControlClass();
    combined_ = CombinedCharactersSupported();
    AddFontEdit(kFontEdit, static_cast<int>(kTextLength));
    AddUnicodeEdit(kUnicodeEdit, "", static_cast<int>(kTextLength));
    AddListBox(kCurrent);
    AddListBox(kCorrected);
    for (int id : {int(cmd::Ok), kAccept, int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
}

// Current and Corrected dereference the control without a check, so they may be called only after
// the constructor has added the lists, which it does not do when its first request fails.
AListBox& CorrectHeadingDlg::Current() { return static_cast<AListBox&>(*GetControl(kCurrent, BDLG_ALISTBOX)); }
AListBox& CorrectHeadingDlg::Corrected() {
    return static_cast<AListBox&>(*GetControl(kCorrected, BDLG_ALISTBOX));
}

// The first line is the column header and the rest are rows, so four lines give three rows. An
// empty answer clears the rows and sets no new header.
void CorrectHeadingDlg::Fill(AListBox& list, const std::vector<std::string>& lines) {
    list.FreeLines();
    if (lines.empty()) {
        return;
    }
    list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
}

bool CorrectHeadingDlg::OnInitDialog() {
    using namespace anchor;
    Resizer().AddControl(Item(kFontEdit), Left | Right | Top, kFontEdit);
    Resizer().AddControl(Item(kUnicodeEdit), Left | Right | Top, kUnicodeEdit);
    Resizer().AddControl(Item(kCurrent), Left | Top | Bottom, kCurrent);
    Resizer().AddControl(Item(kCorrected), Left | Right | Top | Bottom, kCorrected);
    Resizer().AddControl(Item(cmd::Ok), Right | Top, cmd::Ok);
    Resizer().AddControl(Item(kAccept), Right | Top, kAccept);
    Resizer().AddControl(Item(cmd::Cancel), Right | Bottom, cmd::Cancel);
    Resizer().AddControl(Item(cmd::Help), Right | Bottom, cmd::Help);
    Resizer().AddControl(Item(kRule), Right | Top | Bottom, kRule);
    if (!ABaseDialog::OnInitDialog()) {
        return false;
    }
    if (win::Window* unused = Item(combined_ ? kUnicodeEdit : kFontEdit)) {
        unused->Show(false);
        unused->Enable(false);
    }
    Enable(kAccept, false);
    Enable(cmd::Ok, false);
    Fill(Current(), current_);
    RequestResult out;
    vorla::BeginServerWait();
    C1029Request& request = C1029Request::Instance();
    // The empty text asks for the lines the right-hand list shows at the start, before staff have
    // typed anything. If this fails the dialog still opens, but no heading is selected and the
    // edit is not filled.
    request.Correct(out, library_, headings_, "");
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return true;
    }
    Fill(Corrected(), request.Lines());
    if (Current().LineCount() > 0) {
        Current().SetCurSel(0);
    }
    // Selecting a row from code sends no selection notification in a Windows list box, so the
    // handler is called directly to copy the first heading into the edit. With an empty list it
    // returns without doing anything.
    OnSelectHeading();
    return true;
}

bool CorrectHeadingDlg::Usable(int id) const {
    const win::Window* w = Item(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void CorrectHeadingDlg::Enable(int id, bool on) {
    if (win::Window* w = Item(id)) w->Enable(on);
}

// Only Accept needs a case here. The OK button and Enter arrive through OnOK, which runs the
// preview and does not close the dialog.
bool CorrectHeadingDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kAccept && code == win::notify::Clicked) {
        OnAccept();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

std::string CorrectHeadingDlg::EditText() const {
    std::string text;
    if (combined_) {
        if (const win::Window* w = Item(kFontEdit)) text = w->Text();
    } else if (const auto* u = dynamic_cast<const AUnicodeEdit*>(Item(kUnicodeEdit))) {
        text = u->GetText();
    }
    return CutUtf8(std::move(text), kTextLength);
}

void CorrectHeadingDlg::SetEditText(std::string_view text) {
    if (combined_) {
        if (win::Window* w = Item(kFontEdit)) w->SetText(text);
    } else if (auto* u = dynamic_cast<AUnicodeEdit*>(Item(kUnicodeEdit))) {
        u->SetText(text);
    }
    // A text set by the program is a change as a typed one is.
    OnTextChange();
}

// Choosing a heading replaces whatever was typed with that heading's text. Broken characters are
// removed before the cut to 2000, and SetEditText then withdraws any earlier preview.
void CorrectHeadingDlg::OnSelectHeading() {
    AListBox& list = Current();
    const int selected = list.GetCurSel();
    if (selected < 0) {
        return;
    }
    SetEditText(CutUtf8(WellFormedText(FirstColumnText(list.LineAt(selected))), kTextLength));
}

// Keeps the rule that Accept is enabled only while the edit still holds the text last previewed.
// OK, which asks for the preview, needs a text that is not empty.
void CorrectHeadingDlg::OnTextChange() {
    Enable(cmd::Ok, !EditText().empty());
    Enable(kAccept, false);
}

// text_ is already written at the preview, but RunCorrectionDialog copies its buffer to the caller
// only when the dialog ends with OK, so a later Cancel loses nothing of the caller's. A failed
// request leaves the right-hand list as it was.
void CorrectHeadingDlg::OnCorrect() {
    if (!Usable(cmd::Ok)) {
        return;
    }
    text_ = EditText();
    RequestResult out;
    vorla::BeginServerWait();
    C1029Request& request = C1029Request::Instance();
    request.Correct(out, library_, headings_, text_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    Fill(Corrected(), request.Lines());
    Enable(kAccept, true);
}

// The text read here equals the previewed one, because any change in between would have disabled
// Accept. A failed update keeps the dialog open; success is the only place where this class ends
// the dialog with OK.
void CorrectHeadingDlg::OnAccept() {
    if (!Usable(kAccept)) {
        return;
    }
    text_ = EditText();
    RequestResult out;
    vorla::BeginServerWait();
    C1029Request::Instance().Update(out, library_, headings_, text_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    EndDialog(cmd::Ok);
}

int RunCorrectHeadingDlg(win::Window* parent, const std::string& library, const std::vector<long>& headings,
                         std::string& text) {
    return RunCorrectionDialog<CorrectHeadingDlg>(parent, library, headings, text);
}

void RegisterHeadingCorrectionDialogs() {
    // The display-form dialog handles a single heading, so of several selected ones, say 12 and
    // 15, only the first, 12, is opened. An empty selection returns 2, the same as a cancelled
    // dialog, and so front() is never called on an empty list.
    SetHeadingCorrectionRunners(
        {RunCorrectHeadingDlg,
         [](win::Window* parent, const std::string& library, const std::vector<long>& headings, std::string& text) {
             return headings.empty() ? 2 : RunCorrectDisplayDlg(parent, library, headings.front(), text);
         }});
}
