#include "items/ItemDialogs.h"

#include <cstdio>
#include <cstdlib>

#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "forms/ExpandList.h"
#include "items/ItemExpand.h"
#include "picklists/LocationListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/ListHeights.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::CutWhole;

namespace {

constexpr int kCodeEditTemplate = 1011;

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string Part(std::string_view text, std::size_t length) { return CutWhole(TrimRight(std::string(text)), length); }

std::string TextOf(const win::Window& dialog, int id) {
    const win::Window* w = dialog.Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void SetTextOf(win::Window& dialog, int id, const std::string& text) {
    if (win::Window* w = dialog.Child(id))
        w->SetText(text);
}

void EnableOf(win::Window& dialog, int id, bool enable) {
    if (win::Window* w = dialog.Child(id))
        w->Enable(enable);
}

void Anchor(ABaseDialog& dialog, int id, int code) {
    if (win::Window* w = dialog.Child(id))
        dialog.Resizer().AddControl(w, code, id);
}

// The size grip in a resizable dialog's corner.
constexpr int kGrip = 98;

bool Usable(const win::Window& dialog, int id) {
    const win::Window* w = dialog.Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

}  // namespace

// --- Location and statistic parts ----------------------------------------------------------------

LocationParts ParseLocation(std::string_view text) {
    LocationParts parts;
    std::size_t at = text.find("$$");
    while (at != std::string_view::npos) {
        const std::size_t codeAt = at + 2;
        if (codeAt >= text.size())
            break;
        const char code = text[codeAt];
        const std::size_t next = text.find("$$", codeAt + 1);
        const std::string_view value =
            text.substr(codeAt + 1, next == std::string_view::npos ? std::string_view::npos : next - codeAt - 1);
        switch (code) {
        case 'k': parts.prefix = Part(value, kPrefixLength); break;
        case 'h':
        case 'j':
        case 'l': parts.callNumber = Part(value, kCallNumberLength); break;
        case 'i': parts.itemPart = Part(value, kItemPartLength); break;
        case 'm': parts.suffix = Part(value, kSuffixLength); break;
        case '2': parts.source = Part(value, kSourceLength); break;
        default: break;
        }
        at = next;
    }
    return parts;
}

std::string BuildLocation(const LocationParts& parts, std::string_view locationType) {
    const char type = locationType.empty() ? ' ' : locationType[0];
    const char* callCode = type == '4' ? "$$j" : type == '5' ? "$$l" : "$$h";
    std::string out;
    const struct {
        const char* code;
        const std::string& value;
        std::size_t length;
    } pieces[] = {{"$$k", parts.prefix, kPrefixLength},
                  {callCode, parts.callNumber, kCallNumberLength},
                  {"$$i", parts.itemPart, kItemPartLength},
                  {"$$m", parts.suffix, kSuffixLength},
                  {"$$2", parts.source, kSourceLength}};
    for (const auto& p : pieces) {
        const std::string value = Part(p.value, p.length);
        if (!value.empty())
            out += p.code + value;
    }
    return out;
}

std::array<std::string, 4> ParseStatistic(std::string_view text, char delimiter) {
    constexpr std::size_t lengths[] = {2, 1, 1, 3};
    std::array<std::string, 4> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (from > text.size())
            break;
        const std::size_t end = i < 3 ? text.find(delimiter, from) : std::string_view::npos;
        const std::string_view value = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        parts[i] = Part(value, lengths[i]);
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    return parts;
}

std::string BuildStatistic(const std::array<std::string, 4>& parts, char delimiter) {
    constexpr std::size_t lengths[] = {2, 1, 1, 3};
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += delimiter;
        out += Part(parts[i], lengths[i]);
    }
    return CutWhole(out, ItemStatisticFormDialog::kStatisticLength);
}

// --- Two item parts ------------------------------------------------------------------------------

Location2Parts ParseLocation2(std::string_view text) {
    Location2Parts parts;
    int itemParts = 0;
    std::size_t at = text.find("$$");
    while (at != std::string_view::npos) {
        const std::size_t codeAt = at + 2;
        if (codeAt >= text.size())
            break;
        const char code = text[codeAt];
        const std::size_t next = text.find("$$", codeAt + 1);
        const std::string value = Part(
            text.substr(codeAt + 1, next == std::string_view::npos ? std::string_view::npos : next - codeAt - 1),
            kLocation2PartLength);
        switch (code) {
        case 'k': parts.prefix = value; break;
        case 'h':
        case 'j':
        case 'l': parts.callNumber = value; break;
        case 'm': parts.suffix = value; break;
        case '2': parts.source = value; break;
        case 'i':
            if (itemParts == 0)
                parts.itemPart1 = value;
            else if (itemParts == 1)
                parts.itemPart2 = value;
            ++itemParts;
            break;
        default: break;
        }
        at = next;
    }
    // One item part and a year: the part is the chronology number.
    if (text.find("$$9") != std::string_view::npos && itemParts < 2) {
        parts.itemPart2 = parts.itemPart1;
        parts.itemPart1.clear();
    }
    return parts;
}

std::string BuildLocation2(const Location2Parts& parts, std::string_view locationType, bool oneItemPart) {
    const char type = locationType.empty() ? ' ' : locationType[0];
    const char* callCode = type == '4' ? "$$j" : type == '5' ? "$$l" : "$$h";
    std::string out;
    const struct {
        const char* code;
        const std::string& value;
    } pieces[] = {{"$$k", parts.prefix},    {callCode, parts.callNumber}, {"$$i", parts.itemPart1},
                  {"$$i", parts.itemPart2}, {"$$m", parts.suffix},        {"$$2", parts.source}};
    for (const auto& p : pieces) {
        if (oneItemPart && &p.value == &parts.itemPart2)
            continue;
        const std::string value = Part(p.value, kLocation2PartLength);
        if (!value.empty())
            out += p.code + value;
    }
    return out;
}

std::string AppendYear(std::string_view chronology) {
    const std::string part = Part(chronology, kLocation2PartLength);
    auto digit = [&](std::size_t i) { return i < part.size() && part[i] >= '0' && part[i] <= '9'; };
    if (!digit(0) || !digit(1))
        return {};
    if (digit(2) && digit(3))
        return "$$9" + part.substr(0, 4);
    if (!digit(2))
        return "$$919" + part.substr(0, 2);
    return "$$92" + part.substr(0, 3);
}

// --- Form852Dialog -------------------------------------------------------------------------------

Form852Dialog::Form852Dialog(win::Window* parent, const std::string& library, const std::string& subLibrary,
                             const std::string& locationNumber, const std::string& locationType,
                             std::string& location)
    : AScreenDialog(parent, "Form852", 0, (RegisterItemTemplates(), kTemplate)),
      library_(CutWhole(library, 5)),
      subLibrary_(subLibrary),
      locationNumber_(locationNumber),
      locationType_(locationType),
      location_(location) {
    AddExpandEdit(kPrefix, static_cast<int>(kPrefixLength), kCodeEditTemplate, library_.c_str(), "LOCATION-PREFIX",
                  subLibrary_.c_str());
    AddEdit(kCallNumber, static_cast<int>(kCallNumberLength));
    AddEdit(kItemPart, static_cast<int>(kItemPartLength));
    AddExpandEdit(kSuffix, static_cast<int>(kSuffixLength), kCodeEditTemplate, library_.c_str(), "LOCATION-SUFFIX",
                  subLibrary_.c_str());
    AddExpandEdit(kSource, static_cast<int>(kSourceLength), kCodeEditTemplate, library_.c_str(), "LOCATION-SOURCE",
                  subLibrary_.c_str());
    for (int id : {6004, 6042, 6089, 6136, 6178}) AddStatic(id);
    AddButton(kOk);
    AddButton(kBrowse);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool Form852Dialog::OnInitDialog() {
    const bool result = AScreenDialog::OnInitDialog();
    ShowParts(ParseLocation(location_));
    UpdateOk();
    return result;
}

void Form852Dialog::ShowParts(const LocationParts& parts) {
    SetTextOf(*this, kPrefix, parts.prefix);
    SetTextOf(*this, kCallNumber, parts.callNumber);
    SetTextOf(*this, kItemPart, parts.itemPart);
    SetTextOf(*this, kSuffix, parts.suffix);
    SetTextOf(*this, kSource, parts.source);
}

LocationParts Form852Dialog::ReadParts() const {
    LocationParts parts;
    parts.prefix = Part(TextOf(*this, kPrefix), kPrefixLength);
    parts.callNumber = Part(TextOf(*this, kCallNumber), kCallNumberLength);
    parts.itemPart = Part(TextOf(*this, kItemPart), kItemPartLength);
    parts.suffix = Part(TextOf(*this, kSuffix), kSuffixLength);
    parts.source = Part(TextOf(*this, kSource), kSourceLength);
    return parts;
}

void Form852Dialog::UpdateOk() { EnableOf(*this, kOk, !TextOf(*this, kCallNumber).empty()); }

bool Form852Dialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kCallNumber && code == win::notify::EditChange)
        UpdateOk();
    if (code == win::notify::Clicked && id == kOk) {
        OnOK();
        return true;
    }
    if (code == win::notify::Clicked && id == kBrowse) {
        OnBrowse();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void Form852Dialog::OnOK() {
    if (!Usable(*this, kOk))
        return;
    location_ = BuildLocation(ReadParts(), locationType_);
    EndDialog(win::cmd::Ok);
}

void Form852Dialog::OnBrowse() {
    std::string built;
    for (char c : BuildLocation(ReadParts(), locationType_))
        if (c != ' ' && c != '\t')
            built += c;
    std::string chosen, barcode;
    const char number = locationNumber_.empty() ? '1' : locationNumber_[0];
    if (RunLocationListDlg(this, library_, number, built, locationType_, &chosen, &barcode) == 1) {
        ShowParts(ParseLocation(chosen));
        UpdateOk();
    }
}

bool RunForm852(win::Window* parent, const std::string& library, const std::string& subLibrary, char number,
                const std::string& type, std::string& location) {
    std::string text = CutWhole(location, 80);
    Form852Dialog dialog(parent, library, subLibrary, std::string(1, number), type, text);
    if (dialog.DoModal() != win::cmd::Ok)
        return false;
    location = CutWhole(text, 80);
    return true;
}

// --- Form852_2Dialog -----------------------------------------------------------------------------

Form852_2Dialog::Form852_2Dialog(win::Window* parent, const std::string& library, const std::string& subLibrary,
                                 const std::string& locationNumber, std::string& locationType, std::string& location,
                                 long documentNumber, bool oneItemPart)
    : AScreenDialog(parent, "Form852_2", 0, (RegisterItemTemplates(), kTemplate)),
      library_(CutWhole(library, 5)),
      subLibrary_(CutWhole(subLibrary, 5)),
      locationNumber_(locationNumber),
      locationType_(locationType),
      location_(location),
      documentNumber_(documentNumber),
      oneItemPart_(oneItemPart) {
    constexpr int length = static_cast<int>(kLocation2PartLength);
    AddExpandEdit(kPrefix, length, kCodeEditTemplate, library_.c_str(), "LOCATION-PREFIX", subLibrary_.c_str());
    AddEdit(kCallNumber, length);
    AddExpandUEdit(kAuthor, length, 0, -1, true, library_.c_str(), "ITEM-PART-1", subLibrary_.c_str(), 0);
    AddExpandUEdit(kChronology, length, 0, -1, true, library_.c_str(), "ITEM-PART-2", "", 0);
    AddExpandEdit(kSuffix, length, kCodeEditTemplate, library_.c_str(), "LOCATION-SUFFIX", subLibrary_.c_str());
    AddExpandEdit(kSource, length, kCodeEditTemplate, library_.c_str(), "LOCATION-SOURCE", subLibrary_.c_str());
    for (int id : {6004, 6042, 6043, kChronologyLabel, 6136, 6178}) AddStatic(id);
    AddButton(win::cmd::Ok);
    AddButton(kBrowse);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

Form852_2Dialog::~Form852_2Dialog() = default;

const win::MessageMap& Form852_2Dialog::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ExpandChoice, &Form852_2Dialog::OnExpandChoice)}};
    return map;
}

void Form852_2Dialog::CreateTagButton() {
    auto* author = dynamic_cast<VorlaEdit*>(Child(kAuthor));
    win::Window* place = Child(kTag);
    if (author == nullptr || place == nullptr)
        return;
    // The tag list opens from its own button beside the author number, on the side away
    // from the number's own list button; a pick comes back as a choice for the author
    // number from this button.
    const LanguageList* languages = GetLanguageList();
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    const win::Rect e = author->WindowRect();
    const int w = kExpandButtonWidth;
    const win::Rect r = rtl ? win::Rect{e.right + 2, e.top, e.right + 2 + w, e.bottom}
                            : win::Rect{e.left - 2 - w, e.top, e.left - 2, e.bottom};
    place->Show(false);
    tagButton_ = std::make_unique<ExpandListButton>(this, author, library_.c_str(), "ITEM-PART-1-TAG", subLibrary_,
                                                    0, tagValue_, 5, kCodeEditTemplate);
    tagButton_->SetNotifyMode(true);
    tagButton_->Create("button", "", win::style::Child | win::style::Visible | win::style::OwnerDrawButton,
                       r, this, kTag);
    tagButton_->LoadBitmaps(rtl ? 512 : 516);
}

bool Form852_2Dialog::OnInitDialog() {
    const bool result = AScreenDialog::OnInitDialog();
    if (oneItemPart_)
        for (int id : {kChronology, kChronologyLabel})
            if (win::Window* w = Child(id))
                w->Enable(false);
    CreateTagButton();
    if (ShowParts(ParseLocation2(location_)))
        return result;
    const Location2Parts current = ReadParts();
    auto& request = C0915Request::Instance();
    RequestResult out;
    ClearStatusText();
    BeginServerWait();
    request.GetDef(out, library_, subLibrary_, documentNumber_, current.prefix, current.callNumber, current.itemPart1,
                   CutWhole(locationNumber_, 1), CutWhole(locationType_, 1), current.itemPart2);
    EndServerWait();
    ShowServerMessage(this, out);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return result;
    }
    const C0915Record& r = request.GetRecord();
    filling_ = true;
    SetTextOf(*this, kAuthor, r.itemPart1);
    SetTextOf(*this, kCallNumber, r.callNumber);
    if (!oneItemPart_)
        SetTextOf(*this, kChronology, r.itemPart2);
    filling_ = false;
    if (!r.secondCode.empty())
        locationType_ = r.secondCode;
    EnableOf(*this, win::cmd::Ok, !TextOf(*this, kCallNumber).empty());
    return result;
}

bool Form852_2Dialog::ShowParts(const Location2Parts& parts) {
    // In this order: a later part's change empties none that was put in before it.
    filling_ = true;
    SetTextOf(*this, kPrefix, parts.prefix);
    SetTextOf(*this, kSuffix, parts.suffix);
    SetTextOf(*this, kSource, parts.source);
    SetTextOf(*this, kAuthor, parts.itemPart1);
    SetTextOf(*this, kCallNumber, parts.callNumber);
    if (!oneItemPart_)
        SetTextOf(*this, kChronology, parts.itemPart2);
    filling_ = false;
    EnableOf(*this, win::cmd::Ok, !parts.callNumber.empty());
    return !parts.prefix.empty() || !parts.callNumber.empty() || !parts.itemPart1.empty() ||
           (!oneItemPart_ && !parts.itemPart2.empty()) || !parts.suffix.empty() || !parts.source.empty();
}

Location2Parts Form852_2Dialog::ReadParts() const {
    Location2Parts parts;
    parts.prefix = Part(TextOf(*this, kPrefix), kLocation2PartLength);
    parts.callNumber = Part(TextOf(*this, kCallNumber), kLocation2PartLength);
    parts.itemPart1 = Part(TextOf(*this, kAuthor), kLocation2PartLength);
    if (!oneItemPart_)
        parts.itemPart2 = Part(TextOf(*this, kChronology), kLocation2PartLength);
    parts.suffix = Part(TextOf(*this, kSuffix), kLocation2PartLength);
    parts.source = Part(TextOf(*this, kSource), kLocation2PartLength);
    return parts;
}

bool Form852_2Dialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::EditChange && !filling_) {
        if (id == kCallNumber) {
            EnableOf(*this, win::cmd::Ok, !TextOf(*this, kCallNumber).empty());
            if (!oneItemPart_)
                SetTextOf(*this, kChronology, "");
        } else if (id == kPrefix) {
            SetTextOf(*this, kAuthor, "");
            if (!oneItemPart_)
                SetTextOf(*this, kChronology, "");
        } else if (id == kAuthor && !oneItemPart_) {
            SetTextOf(*this, kChronology, "");
        }
    }
    if (code == win::notify::Clicked && id == kBrowse) {
        OnBrowse();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

win::LResult Form852_2Dialog::OnExpandChoice(win::WParam w, win::LParam l) {
    const int editId = static_cast<int>(w & 0xFFFF);
    const int buttonId = static_cast<int>((w >> 16) & 0xFFFF);
    const char* picked = reinterpret_cast<const char*>(l);
    return OnCodePicked(editId, buttonId, picked != nullptr ? picked : "") ? 1 : 0;
}

bool Form852_2Dialog::OnCodePicked(int editId, int buttonId, const std::string& code) {
    std::string sent;
    if (editId == kAuthor) {
        if (buttonId == kTag)
            tag_ = CutWhole(code, 5);
        else
            authorCode_ = CutWhole(code, 15);
        sent = authorCode_;
    } else {
        if (oneItemPart_)
            return false;
        sent = CutWhole(code, 15);
    }
    const Location2Parts current = ReadParts();
    auto& request = C0915Request::Instance();
    RequestResult out;
    ClearStatusText();
    BeginServerWait();
    request.Get(out, library_, subLibrary_, documentNumber_, current.prefix, current.callNumber, current.itemPart1,
                CutWhole(locationNumber_, 1), CutWhole(locationType_, 1), sent, tag_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    const C0915Record& r = request.GetRecord();
    filling_ = true;
    if (editId == kAuthor)
        SetTextOf(*this, kAuthor, r.itemPart1);
    else
        SetTextOf(*this, kChronology, r.itemPart2);
    filling_ = false;
    return true;
}

void Form852_2Dialog::OnBrowse() {
    std::string built;
    for (char c : BuildLocation2(ReadParts(), locationType_, oneItemPart_))
        if (c != ' ' && c != '\t')
            built += c;
    std::string chosen, barcode;
    const char number = locationNumber_.empty() ? '1' : locationNumber_[0];
    if (RunLocationListDlg(this, library_, number, built, locationType_, &chosen, &barcode) == 1)
        ShowParts(ParseLocation2(chosen));
}

void Form852_2Dialog::OnOK() {
    if (!Usable(*this, win::cmd::Ok))
        return;
    const Location2Parts parts = ReadParts();
    std::string text = BuildLocation2(parts, locationType_, oneItemPart_);
    if (!oneItemPart_)
        text += AppendYear(parts.itemPart2);
    location_ = CutWhole(text, kLocation2PartLength);
    EndDialog(win::cmd::Ok);
}

// --- ItemStatisticFormDialog ---------------------------------------------------------------------

ItemStatisticFormDialog::ItemStatisticFormDialog(win::Window* parent, const std::string& library,
                                                 std::string& statistic)
    : AScreenDialog(parent, "ItemStatisticForm", 0, (RegisterItemTemplates(), kTemplate)),
      library_(CutWhole(library, 5)),
      statistic_(statistic) {
    std::string delimiter;
    ReadCommonSetting("ExpandField", "ItemStatisticDelimiter", "1", delimiter, 2, 1, 1);
    delimiter_ = delimiter.empty() ? '1' : delimiter[0];
    const struct {
        int id;
        int length;
        const char* list;
    } parts[] = {{kPart1, 2, "ITEM-STATISTIC-1"},
                 {kPart2, 1, "ITEM-STATISTIC-2"},
                 {kPart3, 1, "ITEM-STATISTIC-3"},
                 {kPart4, 3, "ITEM-STATISTIC-4"}};
    for (const auto& p : parts) AddExpandEdit(p.id, p.length, kCodeEditTemplate, library_.c_str(), p.list, "", 1);
    for (int id : {6007, 6028, 6052, 6076}) AddStatic(id);
    AddButton(kOk);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool ItemStatisticFormDialog::OnInitDialog() {
    const bool result = AScreenDialog::OnInitDialog();
    const auto parts = ParseStatistic(statistic_, delimiter_);
    SetTextOf(*this, kPart1, parts[0]);
    SetTextOf(*this, kPart2, parts[1]);
    SetTextOf(*this, kPart3, parts[2]);
    SetTextOf(*this, kPart4, parts[3]);
    UpdateOk();
    return result;
}

void ItemStatisticFormDialog::UpdateOk() {
    bool any = false;
    for (int id : {kPart1, kPart2, kPart3, kPart4}) any = any || !TextOf(*this, id).empty();
    EnableOf(*this, kOk, any);
}

bool ItemStatisticFormDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::EditChange && (id == kPart1 || id == kPart2 || id == kPart3 || id == kPart4))
        UpdateOk();
    if (code == win::notify::Clicked && id == kOk) {
        OnOK();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void ItemStatisticFormDialog::OnOK() {
    if (!Usable(*this, kOk))
        return;
    statistic_ = BuildStatistic({TextOf(*this, kPart1), TextOf(*this, kPart2), TextOf(*this, kPart3),
                                 TextOf(*this, kPart4)},
                                delimiter_);
    EndDialog(win::cmd::Ok);
}

// --- YearSubLibFilterDialog ----------------------------------------------------------------------

YearSubLibFilterDialog::YearSubLibFilterDialog(win::Window* parent, const std::string& library,
                                               std::string* subLibraries, std::string* year)
    : ABaseDialog(parent, "YearSubLibFilter", (RegisterItemTemplates(), kTemplate)),
      library_(CutWhole(library, 5)),
      subLibraries_(subLibraries),
      year_(year) {
    AddEdit(kYear, static_cast<int>(kYearLength));
    AddExpandListCtrl(kSubLibraries, library_.c_str(), "SUB-LIBRARY", library_.c_str(), 1, AExp_ListCtrl::kAllAndZZ);
    for (int id : {7236, 7238}) AddStatic(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool YearSubLibFilterDialog::OnInitDialog() {
    Anchor(*this, win::cmd::Ok, 6);
    for (int id : {int(win::cmd::Cancel), 9}) Anchor(*this, id, 10);
    Anchor(*this, kYear, 7);
    for (int id : {7236, 7238}) Anchor(*this, id, 5);
    Anchor(*this, kSubLibraries, 15);
    Anchor(*this, kGrip, 14);
    const bool result = ABaseDialog::OnInitDialog();
    if (subLibraries_ == nullptr || year_ == nullptr) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    SetTextOf(*this, kYear, *year_);
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kSubLibraries)))
        list->LoadFromText(*subLibraries_);
    return result;
}

void YearSubLibFilterDialog::OnOK() {
    if (subLibraries_ == nullptr || year_ == nullptr)
        return;
    *year_ = CutWhole(TextOf(*this, kYear), kYearLength);
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kSubLibraries)))
        *subLibraries_ = list->GetCheckedCodes(static_cast<int>(kSubLibraryLength));
    EndDialog(win::cmd::Ok);
}

// --- CompletedVolDialog --------------------------------------------------------------------------

CompletedVolDialog::CompletedVolDialog(win::Window* parent, const std::string& library, long documentNumber)
    : AScreenDialog(parent, "CompletedVol", 0, (RegisterItemTemplates(), kTemplate)),
      library_(CutWhole(library, 5)),
      documentNumber_(documentNumber) {
    char doc[16];
    std::snprintf(doc, sizeof doc, "%09ld", documentNumber < 0 ? 0 : documentNumber % 1000000000L);
    AddExpandEdit(kSubLibrary, 5, kCodeEditTemplate, library_.c_str(), "SUB-LIBRARY", library_.c_str());
    AddExpandEdit(kCopySequence, 5, kCodeEditTemplate, library_.c_str(), "Z16-COPY-SEQUENCE", doc);
    for (int id : {7036, 7035}) AddStatic(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

void CompletedVolDialog::OnOK() {
    const std::string subLibrary = CutWhole(TextOf(*this, kSubLibrary), 5);
    const std::string copy = TextOf(*this, kCopySequence);
    long copySequence = 0;
    for (char c : copy) {
        if (c < '0' || c > '9' || copySequence > 9999)
            break;
        copySequence = copySequence * 10 + (c - '0');
    }
    requests::PrintoutParams printout;
    PrintManager* manager = GetPrintManager();
    if (manager != nullptr) {
        manager->LoadPrintoutParams("CompletedVolumsPrint");
        printout = manager->RequestParams();
    }
    ClearStatusText();
    auto& request = C0108Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, library_, documentNumber_, subLibrary, copySequence, printout);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (manager != nullptr && !request.PrintoutFile().empty())
        manager->PrintServerFile(library_, request.PrintoutFile(), 1);
    EndDialog(win::cmd::Ok);
}

// --- OrderInvoiceListDialog ----------------------------------------------------------------------

void SplitInvoiceLine(std::string_view text, std::string& key, std::string& note) {
    key = TrimRight(std::string(text.substr(0, 40)));
    note = text.size() > 40 ? TrimRight(std::string(text.substr(40, 200))) : std::string();
}

OrderInvoiceListDialog::OrderInvoiceListDialog(win::Window* parent, const std::string& library,
                                               long documentNumber, long sequence, const std::string& orderNumber,
                                               std::string& invoiceKey, std::string& invoiceNote)
    : ABaseDialog(parent, "OrderInvoiceList", (RegisterItemTemplates(), kTemplate)),
      library_(CutWhole(library, 5)),
      orderNumber_(CutWhole(orderNumber, 30)),
      documentNumber_(documentNumber),
      sequence_(sequence),
      invoiceKey_(invoiceKey),
      invoiceNote_(invoiceNote) {
    RequestResult out;
    BeginServerWait();
    C0159Request::Instance().Execute(out, library_, documentNumber_, sequence_, orderNumber_, 1);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        loadStatus_ = out.status;
        return;
    }
    AddListBox(kList, false, true);
    AddButton(kSelect);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

bool OrderInvoiceListDialog::OnInitDialog() {
    Anchor(*this, kSelect, 6);
    for (int id : {int(win::cmd::Cancel), 9}) Anchor(*this, id, 10);
    Anchor(*this, kList, 15);
    Anchor(*this, kGrip, 14);
    const bool result = ABaseDialog::OnInitDialog();
    if (TextTable* table = GetTextTable()) {
        const std::string& format = table->GetDialogText("OrderInvoiceList", "Title", "s");
        SetText(FormatWithArgs(format, {orderNumber_}, 512));
    }
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list != nullptr) {
        const auto& page = C0159Request::Instance().Page();
        if (page.HasHeading())
            list->SetHeaderFormat(page.Heading());
        list->FreeLines();
    }
    AddPageLines();
    FollowUp();
    if (list != nullptr && list->LineCount() > 0)
        list->SetCurSel(0);
    return result;
}

void OrderInvoiceListDialog::AddPageLines() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list == nullptr)
        return;
    const auto& page = C0159Request::Instance().Page();
    for (std::size_t i = 0; i < page.Lines(); ++i) list->AddLine(page.Line(i));
    EnableOf(*this, kSelect, list->LineCount() > 0);
}

void OrderInvoiceListDialog::FollowUp() {
    auto& request = C0159Request::Instance();
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    // The page is added without drawing the list line by line.
    if (list != nullptr)
        win::HoldListDrawing(*list, true);
    if (request.More()) {
        RequestResult out;
        BeginServerWait();
        request.Execute(out, library_, documentNumber_, sequence_, orderNumber_, request.NextStartLine());
        EndServerWait();
        if (out.status != 0)
            ShowRequestError(this, out, true);
        else
            AddPageLines();
    }
    if (list != nullptr)
        win::HoldListDrawing(*list, false);
}

bool OrderInvoiceListDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == kListWantsMoreAfter) {
        FollowUp();
        return true;
    }
    if (id == kList && code == kListEnter) {
        OnSelect();
        return true;
    }
    if (id == kSelect && code == win::notify::Clicked) {
        OnSelect();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void OrderInvoiceListDialog::OnSelect() {
    if (!Usable(*this, kSelect))
        return;
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list == nullptr)
        return;
    const int index = list->GetCurSel();
    if (index < 0)
        return;
    SplitInvoiceLine(search::LineKeyText(*list, index), invoiceKey_, invoiceNote_);
    EndDialog(win::cmd::Ok);
}

int RunOrderInvoiceListDialog(win::Window* parent, const std::string& library, long documentNumber, long sequence,
                              const std::string& orderNumber, std::string& invoiceKey, std::string& invoiceNote) {
    OrderInvoiceListDialog dialog(parent, library, documentNumber, sequence, orderNumber, invoiceKey, invoiceNote);
    if (dialog.LoadStatus() != 0)
        return 2;
    return dialog.DoModal();
}

}  // namespace vorla::murek
