// The formats dialog of the search printouts.
#include "search/SearchFormats.h"

#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ControlResizer.h"
#include "forms/PromptDialogs.h"
#include "forms/fields/FieldUtils.h"
#include "platform/win/Controls.h"
#include "search/FindDlg.h"
#include "search/PrintoutFiles.h"

using namespace vorla::win;

namespace {

constexpr std::string_view kFormatTable = "SEARCH-PRINT-FORMATS";
constexpr std::string_view kUnionVariable = "TAB100-UNION-LIBRARY";

PrintModeQuery& ModeQuery() {
    static PrintModeQuery query;
    return query;
}

std::string Collapsed(std::string text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    CollapseBlanks(buffer.data());
    return std::string(buffer.data());
}

}  // namespace

void SetPrintModeQuery(PrintModeQuery query) {
    ModeQuery() = std::move(query);
}
bool PrintManagerInNormalMode() {
    return !ModeQuery() || ModeQuery()();
}

SearchFormats::SearchFormats(Window* parent, const std::string& library, const std::string& base)
    : ABaseDialog(parent, "SearchFormats", (RegisterSearchTemplates(), kSearchFormatsTemplate)),
      library_(library),
      base_(base) {
    AddListBox(kFormats);
    AddStatic(kLabel);
    AddGroupBox(kActionGroup);
    AddRadioButton(kPrint);
    AddRadioButton(kMail);
    AddRadioButton(kSave);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);

    // A table that cannot be fetched leaves the list empty, without a message.
    vorla::requests::RequestResult out;
    formats_.Text(out, library_, std::string(kFormatTable), base_, 0);
    if (out.status != 0)
        formats_.ClearAll();
    vorla::BeginServerWait();
    vorla::requests::RequestResult variable;
    auto& setUp = vorla::requests::C0151Request::Instance();
    setUp.Execute(variable, library_, std::string(kUnionVariable));
    unionLibrary_ = variable.status == 0 && !setUp.Value().empty() && setUp.Value().front() == '3';
    vorla::EndServerWait();
}

bool SearchFormats::OnInitDialog() {
    // The list grows with the dialog; the actions and OK keep to the top right, Cancel
    // and Help to the bottom right, the size grip to the right edge.
    using namespace anchor;
    const std::pair<int, int> anchors[] = {
        {kFormats, Left | Right | Top | Bottom}, {kLabel, Left | Right | Top},  {kActionGroup, Left | Bottom},
        {kPrint, Left | Bottom},                 {kMail, Left | Bottom},         {kSave, Left | Bottom},
        {cmd::Ok, Right | Top},                  {cmd::Cancel, Right | Bottom}, {cmd::Help, Right | Bottom},
        {kGrip, Right | Top | Bottom}};
    for (const auto& [id, code] : anchors) {
        Resizer().AddControl(Item(id), code, id);
    }
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* list = dynamic_cast<AListBox*>(Child(kFormats))) {
        const char direction = CurrentLanguageDirection();
        TaggedStringList header;
        list->SetHeaderFormat(BuildColumnHeader(header, "RECORD_FORMAT", direction));
        for (const auto& row : formats_.Rows()) {
            TaggedStringList line;
            line.Add('L', row[1]);
            list->AddLine(BuildColumnLine(line, "RECORD_FORMAT", direction));
        }
        if (list->LineCount() > 0)
            list->SetCurSel(0);
    }
    SetActions(true, false, false);
    OnFormatSelChange();
    return r;
}

bool SearchFormats::Checked(int id) {
    auto* b = dynamic_cast<Button*>(Child(id));
    return b != nullptr && b->GetCheck() != 0;
}

void SearchFormats::SetActions(bool print, bool mail, bool save) {
    const std::pair<int, bool> states[] = {{kPrint, print}, {kMail, mail}, {kSave, save}};
    for (const auto& [id, on] : states) {
        if (auto* b = dynamic_cast<Button*>(Child(id)))
            b->SetCheck(on ? 1 : 0);
    }
}

void SearchFormats::EnableActions(bool print, bool mail, bool save) {
    const std::pair<int, bool> states[] = {{kPrint, print}, {kMail, mail}, {kSave, save}};
    for (const auto& [id, on] : states) {
        if (Window* w = Child(id))
            w->Enable(on);
    }
}

void SearchFormats::OnFormatSelChange() {
    unionFormat_ = false;
    auto* list = dynamic_cast<AListBox*>(Child(kFormats));
    const int line = list != nullptr ? list->GetCurSel() : -1;
    Window* ok = Child(cmd::Ok);
    if (line < 0 || static_cast<std::size_t>(line) >= formats_.Rows().size()) {
        EnableActions(false, false, false);
        if (ok != nullptr)
            ok->Enable(false);
        return;
    }
    const std::string& code = formats_.Rows()[static_cast<std::size_t>(line)][2];
    formatCode_ = std::atoi(code.c_str());
    if (ok != nullptr)
        ok->Enable(true);
    EnableActions(true, true, true);
    if ((code == "004" || code == "005") && unionLibrary_) {
        unionFormat_ = true;
        SetActions(false, false, true);
        EnableActions(false, false, true);
        return;
    }
    if (!PrintManagerInNormalMode()) {
        SetActions(true, false, false);
        EnableActions(true, false, false);
    }
}

bool SearchFormats::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kFormats && code == notify::ListSelChange) {
        OnFormatSelChange();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void SearchFormats::OnOK() {
    Window* ok = Child(cmd::Ok);
    if (ok == nullptr || !ok->IsEnabled() || !ok->IsVisible())
        return;
    action_ = Checked(kMail) ? "E" : Checked(kSave) ? "S" : "P";
    if (action_ == "E") {
        std::string address = mailAddress_;
        std::string text = mailText_;
        if (RunPromptDialog3042(this, "EmailPrintout", address, kMailAddressLength, text, kMailTextLength) !=
            cmd::Ok)
            return;
        address = Collapsed(address);
        text = Collapsed(text);
        if (address.empty()) {
            // No address: back to printing, and the dialog stays.
            SetActions(true, false, false);
            action_ = "P";
            return;
        }
        mailAddress_ = address;
        mailText_ = text;
    }
    EndDialog(action_ == "S" && unionFormat_ ? kPrintoutAppend : cmd::Ok);
}

int RunSearchFormats(Window* parent, const std::string& library, const std::string& base,
                     SearchFormatsChoice& choice) {
    SearchFormats dlg(parent, library, base);
    const int result = dlg.DoModal();
    if (result != cmd::Ok && result != kPrintoutAppend)
        return cmd::Cancel;
    choice.format = dlg.FormatCode();
    choice.mode = dlg.Action();
    choice.mailAddress = dlg.MailAddress();
    choice.mailText = dlg.MailText();
    return result;
}
