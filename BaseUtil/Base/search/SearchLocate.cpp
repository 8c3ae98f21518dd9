// The locate dialog of the full view.
#include "search/SearchLocate.h"

#include "core/ClientSettings.h"
#include "forms/CheckLists.h"
#include "forms/ControlResizer.h"
#include "platform/win/Controls.h"
#include "search/FindDlg.h"
#include "search/SearchSeams.h"

using namespace vorla::win;

namespace {

constexpr std::string_view kSection = "SearchLocate";
constexpr std::string_view kKey = "SelectedBase";

std::string Cut(const std::string& text) {
    return text.substr(0, SearchLocate::kMaxSbnText);
}

}  // namespace

bool SelectedBaseHolds(std::string_view selected, std::string_view code) {
    if (code.empty())
        return false;
    std::size_t start = 0;
    while (start <= selected.size()) {
        std::size_t end = selected.find_first_of(", ", start);
        if (end == std::string_view::npos)
            end = selected.size();
        if (selected.substr(start, end - start) == code)
            return true;
        start = end + 1;
    }
    return false;
}

std::string JoinSelectedBases(const std::vector<std::string>& codes, std::size_t limit) {
    std::string text;
    for (const std::string& code : codes) {
        const std::size_t needed = code.size() + (text.empty() ? 0 : 1);
        if (text.size() + needed > limit)
            break;
        if (!text.empty())
            text += ',';
        text += code;
    }
    return text;
}

SearchLocate::SearchLocate(Window* parent)
    : ABaseDialog(parent, "SearchLocate", (RegisterSearchTemplates(), kSearchLocateTemplate)),
      bases_("locate.dat") {
    bases_.Load();
    AddCheckListCtrl(kList, 0);
    AddStatic(kLabel);
    AddButton(kAdvanced);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

SearchLocate::~SearchLocate() = default;

bool SearchLocate::OnInitDialog() {
    // The list grows with the dialog; OK and the SBN button keep to the right edge.
    using namespace anchor;
    const std::pair<int, int> anchors[] = {{kList, Left | Right | Top | Bottom}, {kLabel, Left | Top},
                                           {kAdvanced, Right | Top},           {cmd::Ok, Right | Top},
                                           {cmd::Cancel, Right | Bottom},      {cmd::Help, Right | Bottom}};
    for (const auto& [id, code] : anchors) {
        Resizer().AddControl(Item(id), code, id);
    }
    const bool r = ABaseDialog::OnInitDialog();
    targets_.clear();
    sbnKind_ = 0;
    sbnLibrary_.clear();
    sbnRequest_.clear();
    sbnText_.clear();
    std::string selected;
    ::ReadCommonGuiSysSetting(kSection, kKey, "", selected, static_cast<int>(kMaxSelected) + 1, 1, 0);
    if (auto* list = dynamic_cast<ACheckListCtrl*>(Child(kList))) {
        for (int i = 0; i < bases_.Count(); ++i) {
            const int line = list->AddEntry(bases_.Row(i).name);
            const bool tick = selected.empty() ? i == 0 : SelectedBaseHolds(selected, bases_.Row(i).code);
            list->SetCheck(line, tick);
        }
    }
    if (Window* advanced = Child(kAdvanced)) {
        advanced->Show(false);
    }
    TicksChanged();
    return r;
}

std::vector<int> SearchLocate::TickedRows() const {
    std::vector<int> rows;
    auto* list = dynamic_cast<ACheckListCtrl*>(const_cast<SearchLocate*>(this)->Child(kList));
    if (list == nullptr)
        return rows;
    for (int i = 0; i < list->GetItemCount() && i < bases_.Count(); ++i) {
        if (list->GetCheck(i))
            rows.push_back(i);
    }
    return rows;
}

void SearchLocate::TicksChanged() {
    const std::vector<int> ticked = TickedRows();
    bool sbn = false;
    if (ticked.size() == 1) {
        const DatabaseListRow& row = bases_.Row(ticked.front());
        sbn = !row.library.empty() && row.library.front() != '0' && row.kind == std::string(1, kSbnKind);
        if (sbn) {
            sbnLibrary_ = row.library;
            sbnKind_ = kSbnKind;
        }
    }
    if (!sbn) {
        // Other ticks: the targets are no longer the one SBN base, so none takes the SBN path.
        sbnKind_ = 0;
        sbnLibrary_.clear();
        sbnRequest_.clear();
        sbnText_.clear();
    }
    if (Window* advanced = Child(kAdvanced)) {
        advanced->Show(sbn);
    }
}

void SearchLocate::RunAdvanced() {
    sbnRequest_.clear();
    sbnText_.clear();
    if (sbnKind_ != kSbnKind)
        return;
    const SbnLocateRunners& runners = GetSbnLocateRunners();
    if (!runners.dialog)
        return;
    std::string request, display;
    if (runners.dialog(this, sbnLibrary_, request, display) == 1) {
        sbnRequest_ = Cut(request);
        sbnText_ = Cut(display);
    }
}

int SearchLocate::BuildSbnRequest(const std::string& locateText) {
    if (sbnKind_ != kSbnKind)
        return 0;
    const SbnLocateRunners& runners = GetSbnLocateRunners();
    std::string request, display;
    if (!runners.build || runners.build(locateText, request, display) != 1)
        return 0;
    sbnRequest_ = Cut(request);
    sbnText_ = Cut(display);
    return 1;
}

bool SearchLocate::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kList && code == notify::EditChange) {
        TicksChanged();
        return true;
    }
    if (id == kAdvanced && code == notify::Clicked) {
        Window* advanced = Child(kAdvanced);
        if (advanced != nullptr && advanced->IsEnabled() && advanced->IsVisible()) {
            RunAdvanced();
        }
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void SearchLocate::OnOK() {
    targets_.clear();
    std::vector<std::string> codes;
    for (int row : TickedRows()) {
        const DatabaseListRow& r = bases_.Row(row);
        targets_.push_back({r.code, r.library});
        codes.push_back(r.code);
    }
    ::WriteCommonGuiSysSetting(kSection, kKey, JoinSelectedBases(codes, kMaxSelected));
    EndDialog(cmd::Ok);
}
