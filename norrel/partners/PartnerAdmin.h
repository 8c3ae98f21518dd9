#pragma once
// The partner administration page: the partner list with its search and filter
// (AdminPartners) above the partner's record on seven screens
// (AdminPartnersExpand), and the kind of a new partner (AddAdminPartner). The
// record's controls are one table (PartnerFields) that both directions read.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "norrel/partners/requests/InterlibraryRecords.h"
#include "picklists/KeyPagedList.h"
#include "picklists/PartnerStaffListDlg.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::norrel {

// The key a partner line gives: code (20) and name (50), trailing blanks removed.
using PartnerKey = PartnerListLine;

// Whether a staff level and a partner's access allow a duplicate of the partner.
bool PartnerDuplicable(std::string_view staffLevel, std::string_view access);
// Whether a staff level and a partner's access allow editing the partner.
bool PartnerEditable(std::string_view staffLevel, std::string_view access);

// One control of the partner screens and the record field it holds.
enum class PartnerFieldKind { kDate, kText, kNumber, kLetterFormat, kCombo, kStatusCombo, kCheck, kSubLibraries };
struct PartnerField {
    int control;
    int screen;
    PartnerFieldKind kind;
    int length;         // characters the control takes (the field's width)
    const char* list;   // the server code list, or null
    int position;       // the server's error number for the field (-1: none)
    std::function<std::string&(C0866Record&)> text;
    std::function<long&(C0866Record&)> number;
    std::function<std::array<std::string, C0866Record::kSubLibraries>&(C0866Record&)> codes;
    bool labelled = true;  // a label of id control + 1000 names it
};
const std::vector<PartnerField>& PartnerFields();

// The locate type's rules: which of the locate controls are writable.
struct LocateRule {
    bool serverWritable, baseWritable, libraryWritable, catalogueEnabled;
};
LocateRule LocateRuleFor(std::string_view locateType);

// The 100 code slots as the check list reads them ("A B C"), and back.
std::string SubLibraryText(const std::array<std::string, C0866Record::kSubLibraries>& codes);
void StoreSubLibraries(std::array<std::string, C0866Record::kSubLibraries>& codes, std::string_view checked);

class AdminPartnersExpand;

class AdminPartners : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5010;
    static constexpr int kTabs = 6724, kFilter = 6689, kSortLabel = 6690, kSearchKind = 6691, kStart = 6692,
                         kStatus = 6693, kOnlyUnits = 6702, kGo = 6694, kClear = 6695, kList = 6696, kNew = 6697,
                         kDuplicate = 6698, kDelete = 6699;
    static constexpr std::size_t kStatusLimit = 200;

    AdminPartners();
    ~AdminPartners() override;
    void SetDetailView(AdminPartnersExpand* detail) { detail_ = detail; }
    void LinkDetail(vorla::win::Window* view) override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void OnGo();
    void OnClear();
    void OnNew();
    void OnDuplicate();
    void OnDelete();
    void OnSelection();
    void OnSearchKind();
    void OnMoreLines();
    // After a save (a partner code: the list searched by code from it) or a Cancel (empty:
    // the selected line fetched again by SINGLE).
    void ShowSavedPartner(const std::string& code, const std::string& kind);

    AListBox& List();
    const PartnerKey& Key() const { return key_; }
    const std::string& StatusFilter() const { return statusFilter_; }
    const std::string& UnitFilter() const { return unitFilter_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int SearchKind() const;
    bool FillList();
    void ClearForm();
    void ApplySearchKind();

    AdminPartnersExpand* detail_ = nullptr;
    std::unique_ptr<picklists::KeyPagedList> paging_;
    PartnerKey key_;
    std::string statusFilter_, unitFilter_;
    std::string loadedLibrary_, loadedUser_;
};

class AdminPartnersExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5013;
    static constexpr int kTabs = 6703, kScreens = 7;
    static constexpr int kUpdate = 1, kCancel = 2;
    static constexpr int kCode = 6669, kName = 6670, kLocateType = 6655, kCatalogueType = 6535,
                         kLocateServer = 6657, kLocateBase = 6659, kLocateLibrary = 6661, kPickup = 6325,
                         kCirculation = 6639;
    enum Mode { kEmpty = 0, kShowing = 1, kNew = 2, kDuplicate = 3 };

    AdminPartnersExpand();
    void SetListView(AdminPartners* list) { list_ = list; }
    void LinkList(vorla::win::Window* view) override;

    void OnInitialUpdate() override;
    void AddToResizer() override;

    int ShowPartner(const PartnerKey& key);
    int NewPartner();
    int DuplicatePartner(const PartnerKey& key);
    void ClearForm();
    void OnUpdate();
    void OnCancel();

    void RecordToForm();
    void FormToRecord();
    void ApplyLocateType();
    void OnCheckListChanged(int control, int line);

    int Mode() const { return mode_; }
    const PartnerKey& Key() const { return key_; }
    C0866Record& Record();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnScreenMessage(vorla::win::WParam screen, vorla::win::LParam);
    vorla::win::LResult OnCheckListMessage(vorla::win::WParam control, vorla::win::LParam line);
    void LoadCodeTables(const std::string& library);
    int Call(const std::function<void(requests::RequestResult&)>& call, bool showError = true);
    void SetScreensForUnit(bool unit);

    AdminPartners* list_ = nullptr;
    PartnerKey key_;
    int mode_ = kEmpty;
    bool showing_ = false;  // the form fills its controls: no changes reported
};

// The kind of a new partner: "U" unit, "S" shared external, "N" the library's own external.
class AddAdminPartner : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5015;
    static constexpr int kGroup = 6668, kUnit = 6663, kShared = 6665, kOwn = 6667;

    AddAdminPartner(vorla::win::Window* parent, std::string& kind);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& kind_;
};

void RegisterPartnerAdminTemplates();
// Makes the administration views known to the page sets by their runtime classes.
void RegisterPartnerAdminViews();

}  // namespace vorla::norrel
