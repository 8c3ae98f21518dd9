// The brief bibliographic record and the choice of its library.
#include "picklists/FastCatDlg.h"

#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0161Request;
using vorla::requests::RequestResult;

// --- FastCatDlg -----------------------------------------------------------------------------------

FastCatDlg::FastCatDlg(win::Window* parent, std::string_view library, std::string_view bibliographicLibrary,
                       std::string_view templateKey, long* recordNumber, int& failure)
    : AScreenDialog(parent, "FastCatDlg", 0, (RegisterPickListTemplates(), kFastCatTemplate)),
      library_(library),
      bibliographicLibrary_(bibliographicLibrary),
      recordNumber_(recordNumber) {
    // Set before the request below, so a non-zero value after construction always means that the
    // template request failed.
    failure = 0;
    int position = 1;
    for (const FastCatRowIds& row : kFastCatRowIds) {
        AddEdit(row.value, 100);
        SetControlPosition(row.value, position++);
        AddEdit(row.tag, 5);
        AddStatic(row.label);
        AddStatic(row.subfield);
    }
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kFastCatStatus);
    SetStatusControl(kFastCatStatus, 1);
    auto& request = C0161Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Get(out, library_, bibliographicLibrary_, std::string(templateKey));
    vorla::EndServerWait();
    if (out.status != 0) {
        // The record now holds the failed reply: nothing of it is shown.
        vorla::ShowRequestError(parent, out, true);
        // Returning here leaves `record_` null and `rows_` at 0. The caller has to test `failure`
        // before it runs the dialog.
        failure = out.status;
        return;
    }
    // The request object is a shared instance, so the rows edited here are kept in a copy that its
    // later use cannot change.
    record_ = request.OwnCopy();
    // There are controls for ten rows: a template of 14 gives 10, and the last four stay in
    // `record_` as the server sent them.
    rows_ = std::min(request.RowCount(), kFastCatRows);
}

bool FastCatDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    // A template without rows leaves nothing to type. The dialog ends as cancelled, which
    // RunFastCatDlg passes on as such.
    if (rows_ == 0) {
        EndDialog(cmd::Cancel);
        return r;
    }
    for (int i = 0; i < kFastCatRows; ++i) {
        const FastCatRowIds& ids = kFastCatRowIds[static_cast<std::size_t>(i)];
        // Rows marked "H" are filled but hidden. With three rows, the second marked "H", rows 0
        // and 2 show, row 1 is filled out of sight, and rows 3 to 9 are hidden unfilled.
        const bool shown = i < rows_ && record_->rows[static_cast<std::size_t>(i)].displayLetter != "H";
        if (i < rows_) {
            const auto& row = record_->rows[static_cast<std::size_t>(i)];
            SetItemText(ids.label, row.label);
            SetItemText(ids.subfield, row.marker);
            SetItemText(ids.tag, row.shortText);
            // A hidden row carries its label as its value. It has to be put in the edit control
            // because OnOK reads the values of hidden rows back too.
            SetItemText(ids.value, row.displayLetter == "H" ? row.label : row.value);
            if (win::Window* tag = Item(ids.tag)) tag->ModifyStyle(0, win::style::EditReadOnly);
        }
        if (!shown) {
            for (int id : {ids.label, ids.subfield, ids.tag, ids.value}) {
                if (win::Window* w = Item(id)) w->Show(false);
            }
        }
    }
    return r;
}

void FastCatDlg::OnOK() {
    // Just the values are read back; label, marker and tag return to the server as they came in
    // the template.
    for (int i = 0; i < rows_; ++i) {
        record_->rows[static_cast<std::size_t>(i)].value = ItemText(kFastCatRowIds[static_cast<std::size_t>(i)].value);
    }
    ClearStatusText();
    RequestResult out;
    auto& request = C0161Request::Instance();
    vorla::BeginServerWait();
    request.Write(out, library_, bibliographicLibrary_, record_.get());
    vorla::EndServerWait();
    // Status 20 is handled by GoPosition instead of the error box. On this path, as after any
    // other failure, the dialog is not ended here and the typed values stay in `record_`.
    if (out.status == 20) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // The new number is read from the request object, not from `out`, and a caller that does not
    // want it may pass null.
    if (recordNumber_ != nullptr) *recordNumber_ = request.SecondDocument();
    EndDialog(picklists::kAccepted);
}

// --- BibLibrary -----------------------------------------------------------------------------------

const win::MessageMap& BibLibrary::ClassMessageMap() {
    // A double click runs the same OnOK as the button; a selection change keeps `chosen_` and the
    // OK button in step with the list.
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ListSelChange, kBibLibraryList, &BibLibrary::OnSelection),
            win::MapControl(win::notify::ListDblClick, kBibLibraryList, &BibLibrary::OnOK),
        }};
    return map;
}

// `chosen` is kept as a reference and written while the dialog runs, so the caller's string must
// outlive it.
BibLibrary::BibLibrary(win::Window* parent, std::vector<std::string> codes, std::string& chosen)
    : ABaseDialog(parent, "BibLibrary", (RegisterPickListTemplates(), kBibLibraryTemplate)),
      codes_(std::move(codes)),
      chosen_(chosen) {
    AddListBox(kBibLibraryList, false, true);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

AListBox& BibLibrary::List() {
    return *dynamic_cast<AListBox*>(GetControl(kBibLibraryList, BDLG_ALISTBOX));
}

bool BibLibrary::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kBibLibraryList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    const char direction = CurrentLanguageDirection();
    AListBox& list = List();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, "FAST_CAT_BIB_LIBRARY", direction));
    // Lines are added in the order of `codes_`, because OnSelection uses the line index as an
    // index into that vector. Sorting or skipping lines here would make it return the wrong
    // library.
    for (const std::string& code : codes_) {
        std::string name;
        // Without a router the name stays empty and the line still appears with its code.
        if (vorla::ServiceRouter* router = vorla::GetServiceRouter()) router->FindLibraryName(code, name);
        TaggedStringList values;
        values.Add('L', code);
        values.Add('L', name);
        values.SetKey(code);
        list.AddLine(BuildColumnLine(values, "FAST_CAT_BIB_LIBRARY", direction));
    }
    list.SetCurSel(list.LineCount() > 0 ? 0 : -1);
    // Called directly so that `chosen_` and the OK button match the initial selection. With no
    // lines, the index is -1, the choice is empty and OK is disabled.
    OnSelection();
    return r;
}

// Writes the caller's string at each selection, before anything is accepted. After a cancel it may
// hold the last highlighted code, so the caller must go by the dialog's result.
void BibLibrary::OnSelection() {
    const int selected = List().GetCurSel();
    const bool any = selected >= 0 && selected < static_cast<int>(codes_.size());
    chosen_ = any ? codes_[static_cast<std::size_t>(selected)] : std::string();
    if (win::Window* ok = Item(cmd::Ok)) ok->Enable(any);
}

void BibLibrary::OnOK() {
    OnSelection();
    // A double click gets here without the button, so its state is checked again; with no valid
    // selection the dialog stays open.
    if (!ButtonUsable(*this, cmd::Ok)) return;
    EndDialog(picklists::kAccepted);
}

// --- runner ---------------------------------------------------------------------------------------

int RunFastCatDlg(win::Window* parent, std::string_view library, std::string_view templateKey, const char* codes,
                  int count, long* recordNumber) {
    std::vector<std::string> list;
    // Slot i starts at byte 6 * i, so the third is at 12. Six bytes are read from each, even when
    // its text is shorter, and a null `codes` gives an empty list.
    for (int i = 0; codes != nullptr && i < count; ++i) {
        std::string code = picklists::TrimRight(std::string_view(codes + 6 * i, 6).substr(0, 5));
        if (const auto end = code.find('\0'); end != std::string::npos) code.resize(end);
        // Blanks in front of a NUL become trailing ones only after the cut, hence the second trim:
        // "AB", two blanks and a NUL end up as "AB".
        code = picklists::TrimRight(code);
        if (!code.empty()) list.push_back(code);
    }
    if (list.empty()) {
        vorla::ShowMessage(parent, "LibListEmpty", "");
        return picklists::kCancelled;
    }
    // A single library is taken without asking. With several, BibLibrary overwrites this value
    // through its reference.
    std::string bibliographic = list.front();
    if (list.size() > 1) {
        BibLibrary pick(parent, list, bibliographic);
        if (pick.DoModal() != picklists::kAccepted || bibliographic.empty()) return picklists::kCancelled;
    }
    int failure = 0;
    FastCatDlg dlg(parent, library, bibliographic, templateKey, recordNumber, failure);
    // The constructor has already shown the error, so the failure is returned without another
    // message.
    if (failure != 0) return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
