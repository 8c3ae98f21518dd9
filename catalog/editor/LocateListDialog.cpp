#include "catalog/editor/LocateListDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "catalog/editor/CatalogListDialogs.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/DocumentDialogs.h"
#include "platform/win/Controls.h"
#include "requests/BrowseServices.h"
#include "requests/DocumentBlock.h"
#include "requests/FindServices.h"
#include "search/SearchLocate.h"

namespace vorla::catalog {

namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;
using requests::C1010Request;
using requests::C1011Request;
using requests::C1016Request;
using requests::RequestResult;

namespace {

std::string TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

std::string Pad(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

bool Usable(win::Window* w) {
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

std::vector<int> SelectedLines(AListBox& list) {
    std::vector<int> lines = list.GetSelItems();
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// ShowDocumentChoice ----------------------------------------------------------------------

int ShowDocumentChoice(win::Window* parent, const std::string& library, const std::vector<long>& numbers,
                       std::vector<long>& chosen, std::size_t limit, std::string_view format, bool several) {
    if (numbers.empty() || limit == 0)
        return 0;
    // The framework's document display: one document in full, several as the brief list
    // from which the user picks (or opens the full display of a line).
    std::vector<long> picked(several ? std::min(limit, numbers.size()) : 1, 0);
    long count = 0;
    const int result = ::ShowDocument(parent, library, numbers, picked, &count,
                                      format.empty() ? std::string_view("001") : format, false, several);
    if (result != cmd::Ok)
        return 0;
    chosen.clear();
    for (std::size_t i = 0; i < picked.size() && i < static_cast<std::size_t>(std::max(0L, count)); ++i)
        if (picked[i] != 0)
            chosen.push_back(picked[i]);
    return chosen.empty() ? 0 : 1;
}

// LocateListDialog ------------------------------------------------------------------------

LocateListDialog::LocateListDialog(win::Window* parent, const std::string& base, int mode,
                                   const requests::DocumentBlock* record, const std::string& locateFile,
                                   std::string& resultLibrary, std::vector<long>& chosen, bool several)
    : ABaseDialog(parent, "LocateList", (RegisterCatalogDialogTemplates(), kTemplate)),
      base_(base),
      mode_(mode),
      record_(record),
      bases_(locateFile.empty() ? std::string_view("locate.dat") : std::string_view(locateFile),
             locateFile.find_first_of("/\\") != std::string::npos),
      resultLibrary_(resultLibrary),
      chosen_(chosen),
      several_(several) {
    AddStatic(kLabel);
    AddListBox(kList, false, true);
    AddButton(kShowRec);
    AddButton(kShowRequest);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kLine);
}

AListBox& LocateListDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

std::string LocateListDialog::LineKey(std::string_view base, std::string_view library, long set) {
    std::string key = Pad(base, 20) + Pad(library, 5);
    if (set > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%06ld", set % 1000000L);
        key += digits;
    } else {
        key += std::string(6, ' ');
    }
    return key;
}

void LocateListDialog::ParseKey(std::string_view key, std::string& base, std::string& library, long& set) {
    base = TrimRight(key.substr(0, std::min<std::size_t>(key.size(), 20)));
    library = key.size() > 20 ? TrimRight(key.substr(20, 5)) : std::string();
    set = 0;
    if (key.size() > 25) {
        const std::string digits = TrimRight(key.substr(25, 6));
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
            set = std::strtol(digits.c_str(), nullptr, 10);
    }
}

void LocateListDialog::SetLine(int index, const std::string& base, const std::string& library, long set,
                               const std::string& hits) {
    std::string name;
    if (const int row = bases_.FindByCode(base); row >= 0)
        name = bases_.Row(row).name;
    TaggedStringList values;
    values.Add('L', name);
    values.Add('L', hits);
    values.SetKey(LineKey(base, library, set));
    const std::string line = BuildColumnLine(values, "LOCATE_LIST", 'L');
    if (index < 0 || index >= List().LineCount()) {
        List().AddLine(line);
    } else {
        List().DeleteLine(index);
        List().InsertLine(line, index);
    }
}

bool LocateListDialog::OnInitDialog() {
    Resizer().AddControl(Child(kLabel), 5, kLabel);
    Resizer().AddControl(Child(kList), 15, kList);
    for (int id : {static_cast<int>(cmd::Ok), kShowRec, kShowRequest}) Resizer().AddControl(Child(id), 6, id);
    Resizer().AddControl(Child(cmd::Cancel), 10, cmd::Cancel);
    Resizer().AddControl(Child(cmd::Help), 10, cmd::Help);
    Resizer().AddControl(Child(kLine), 14, kLine);
    if (!ABaseDialog::OnInitDialog())
        return false;
    TaggedStringList header;
    List().SetHeaderFormat(BuildColumnHeader(header, "LOCATE_LIST", 'L'));
    bases_.Load();
    std::string selected;
    ReadCommonGuiSysSetting("Locate", "SelectedBase", "", selected, static_cast<int>(kMaxSelectionText), 0,
                            0);
    bool any = false;
    for (int i = 0; i < bases_.Count(); ++i) {
        SetLine(-1, bases_.Row(i).code, bases_.Row(i).library, 0, "");
        // Whole codes only: a code that merely begins another is no selection.
        if (SelectedBaseHolds(selected, bases_.Row(i).code)) {
            List().SetSel(i, true);
            any = true;
        }
    }
    if (!any && List().LineCount() > 0)
        List().SetSel(0, true);
    UpdateShowRec();
    return true;
}

std::vector<int> LocateListDialog::Selected() {
    return SelectedLines(List());
}

void LocateListDialog::UpdateShowRec() {
    if (win::Window* button = Item(kShowRec))
        button->Enable(Selected().size() == 1);
}

int LocateListDialog::BuildQuery(const std::string& base, std::string& query, std::string& kind) {
    C1016Request& locate = C1016Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (mode_ == 0 && record_ != nullptr)
        locate.ExecuteForDocument(out, base_, base, *record_);
    else
        locate.ExecuteForDocNumber(out, base_, base, mode_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    query = locate.LocateQuery();
    kind = locate.QueryScript().empty() ? std::string("L") : locate.QueryScript();
    return 0;
}

void LocateListDialog::RunLocate() {
    if (!Usable(Item(cmd::Ok)))
        return;
    std::vector<int> lines = Selected();
    if (lines.size() > kMaxSelected)
        lines.resize(kMaxSelected);
    const bool one = lines.size() == 1;
    std::vector<std::string> codes;
    int last = -1;
    for (int index : lines) {
        std::string key, base, library;
        long set = 0;
        List().GetLineText(key, index);
        ParseKey(key, base, library, set);
        codes.push_back(base);
        std::string query, kind;
        if (BuildQuery(base, query, kind) != 0) {
            UpdateShowRec();
            return;
        }
        std::string failed;
        FormatMessageText(this, failed, "LocateError", "");
        if (query.empty()) {
            SetLine(index, base, library, 0, failed);
            if (one)
                ShowMessage(this, "LocateCanNotCreateRequest", "");
        } else {
            C1011Request& find = C1011Request::Instance();
            RequestResult out;
            find.ResetQuery();
            BeginServerWait();
            find.Execute(out, library, base, query, kind, "N", "");
            EndServerWait();
            if (out.status != 0) {
                SetLine(index, base, library, 0, failed);
                if (one)
                    ShowRequestError(this, out, true);
            } else {
                SetLine(index, base, library, find.CurrentSet().setNumber,
                        std::to_string(find.CurrentSet().documentCount));
            }
        }
        last = index;
    }
    List().SetSel(-1, false);
    if (last >= 0)
        List().SetSel(last, true);
    UpdateShowRec();
    List().SetFocus();
    WriteCommonGuiSysSetting("Locate", "SelectedBase", JoinSelectedBases(codes, kMaxSelectionText));
}

void LocateListDialog::ShowRecords() {
    if (!Usable(Item(kShowRec)))
        return;
    const std::vector<int> lines = Selected();
    if (lines.size() != 1) {
        ShowMessage(this, "ChooseOneDatabase", "");
        return;
    }
    std::string key, base, library;
    long set = 0;
    List().GetLineText(key, lines.front());
    ParseKey(key, base, library, set);
    if (set == 0) {
        ShowMessage(this, "LocateFirst", "");
        return;
    }
    C1010Request& records = C1010Request::Instance();
    RequestResult out;
    BeginServerWait();
    records.GetSet(out, library, set, 0);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (records.DocumentNumbers().empty()) {
        ShowMessage(this, "NoRecordsFound", "");
        return;
    }
    const std::vector<long> numbers = records.DocumentNumbers();
    if (ShowDocumentChoice(this, library, numbers, chosen_, kMaxChosen, "001", several_) == 1) {
        resultLibrary_ = library;
        EndDialog(cmd::Ok);
    }
}

void LocateListDialog::ShowRequest() {
    const std::vector<int> lines = Selected();
    if (lines.size() != 1) {
        ShowMessage(this, "ChooseOneDatabase", "");
        return;
    }
    std::string key, base, library;
    long set = 0;
    List().GetLineText(key, lines.front());
    ParseKey(key, base, library, set);
    std::string query, kind;
    if (BuildQuery(base, query, kind) != 0)
        return;
    if (query.empty())
        ShowMessage(this, "LocateCanNotCreateRequest", "");
    else
        ShowMessage(this, "ShowRequest", "s s", {kind, query});
}

bool LocateListDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == notify::ListSelChange) {
        UpdateShowRec();
        return true;
    }
    if (id == kShowRec && code == notify::Clicked) {
        ShowRecords();
        return true;
    }
    if (id == kShowRequest && code == notify::Clicked) {
        ShowRequest();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int RunLocateListDialog(win::Window* parent, const std::string& base, int mode,
                        const requests::DocumentBlock* record, const std::string& locateFile,
                        std::string& resultLibrary, std::vector<long>& chosen, bool several) {
    LocateListDialog dialog(parent, base, mode, record, locateFile, resultLibrary, chosen, several);
    return dialog.DoModal();
}

}  // namespace vorla::catalog
