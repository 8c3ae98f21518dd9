// The keyword search of one server table.
#include "picklists/KeyWordsListDlg.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "requests/PickListServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::RequestResult;

namespace {
const char* TableOf(int kind) {
    switch (kind) {
        case kKeyWordsVendors: return "Z70";
        case kKeyWordsBudgets: return "Z76";
        case kKeyWordsPatrons: return "Z303";
        case kKeyWordsPartners: return "Z700";
        default: return nullptr;
    }
}
}  // namespace

const win::MessageMap& KeyWordsListDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kKeyWordsSearch, &KeyWordsListDlg::OnSearch),
                                         win::MapControl(win::notify::ListDblClick, kKeyWordsList,
                                                         &KeyWordsListDlg::OnDoubleClick),
                                     }};
    return map;
}

KeyWordsListDlg::KeyWordsListDlg(win::Window* parent, std::string_view library, std::string* outCode,
                                 std::string* outName, int kind, int vendorType, int& result, int modeFlag,
                                 long extraNumber)
    : ABaseDialog(parent, "KeyWordsList", (RegisterPickListTemplates(), kKeyWordsTemplate)),
      library_(library),
      outCode_(outCode),
      outName_(outName),
      kind_(kind),
      type_(vendorType),
      // Vendors and budgets always search with the mode flag set.
      mode_(kind == kKeyWordsVendors || kind == kKeyWordsBudgets ? true : modeFlag != 0),
      extraNumber_(kind == kKeyWordsPartners ? extraNumber : 0) {
    result = 0;
    const char* table = TableOf(kind);
    if (table == nullptr) {
        result = -1;
        return;
    }
    table_ = table;
    RequestResult out;
    vorla::BeginServerWait();
    const int status = Search("", out);
    vorla::EndServerWait();
    if (status != 0) {
        vorla::ShowRequestError(parent, out, true);
        result = status;
        return;
    }
    firstItems_ = vorla::requests::C0147Request::Instance().Entries().All();
    AddStatic(kKeyWordsLabel);
    AddEdit(kKeyWordsEdit, kKeyWordsLength);
    AddListBox(kKeyWordsList, false, true);
    AddButton(kKeyWordsSearch);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

AListBox& KeyWordsListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kKeyWordsList, BDLG_ALISTBOX));
}

int KeyWordsListDlg::Search(const std::string& words, RequestResult& out) {
    vorla::requests::C0147Request::Instance().Execute(out, library_, table_, words, type_, mode_, extraNumber_);
    return out.status;
}

bool KeyWordsListDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kKeyWordsLabel, Left | Top);
    AnchorControl(*this, kKeyWordsEdit, Left | Right | Top);
    AnchorControl(*this, kKeyWordsSearch, Right | Top);
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kKeyWordsList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    if (!firstItems_.empty()) {
        List().SetHeaderFormat(firstItems_.front());
    }
    if (win::Window* ok = Item(cmd::Ok)) ok->Enable(false);
    return r;
}

void KeyWordsListDlg::OnSearch() {
    std::string words = ItemText(kKeyWordsEdit);
    if (words.size() > static_cast<std::size_t>(kKeyWordsLength)) {
        words.resize(kKeyWordsLength);
    }
    AListBox& list = List();
    list.FreeLines();
    win::Window* ok = Item(cmd::Ok);
    RequestResult out;
    vorla::BeginServerWait();
    const int status = Search(words, out);
    vorla::EndServerWait();
    if (status != 0) {
        // The list is empty now: nothing can be chosen from it.
        if (ok != nullptr) ok->Enable(false);
        vorla::ShowRequestError(this, out, true);
        return;
    }
    const std::vector<std::string> items = vorla::requests::C0147Request::Instance().Entries().All();
    for (std::size_t i = 1; i < items.size(); ++i) {
        list.AddLine(items[i]);
    }
    if (list.LineCount() == 0) {
        if (ok != nullptr) ok->Enable(false);
        vorla::ShowMessage(this, "SearchFailed", "");
        return;
    }
    if (ok != nullptr) ok->Enable(true);
    list.SetCurSel(0);
}

void KeyWordsListDlg::OnDoubleClick() {
    OnOK();
}

void KeyWordsListDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok)) {
        return;
    }
    AListBox& list = List();
    std::string text;
    if (list.GetLineText(text, list.GetCurSel()) == 0) {
        return;
    }
    using picklists::Field;
    using picklists::Give;
    switch (kind_) {
        case kKeyWordsVendors:
            Give(outCode_, Field(text, 0, 20));
            Give(outName_, Field(text, 20, 150));
            break;
        case kKeyWordsBudgets:
            Give(outCode_, Field(text, 0, 50));
            break;
        case kKeyWordsPatrons:
            Give(outCode_, Field(text, 0, 12));
            Give(outName_, Field(text, 12, 355));
            break;
        default:
            Give(outCode_, Field(text, 0, 20));
            break;
    }
    EndDialog(cmd::Ok);
}

int RunKeyWordsListDlg(win::Window* parent, std::string_view library, std::string* outCode, std::string* outName,
                       int kind, int vendorType, int modeFlag, long extraNumber) {
    int failure = 0;
    KeyWordsListDlg dlg(parent, library, outCode, outName, kind, vendorType, failure, modeFlag, extraNumber);
    if (failure != 0) {
        return picklists::kCancelled;
    }
    return dlg.DoModal() == cmd::Ok ? picklists::kAccepted : picklists::kCancelled;
}
