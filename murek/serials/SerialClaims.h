#pragma once
// Serial claims: the claims of an issue (item mode) or of a subscription copy (copy
// mode) as the server lists them (SerialClaimList), over the claim form
// (SerialClaimExpand) where a claim is read, changed, or written and its letter sent;
// both together in SerialClaimsDialog for one issue of the check-in list.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "acquisitions/ChangingRequests.h"
#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

// The head of a claim line: document number (9), item sequence (6), claim sequence (5).
struct SerialClaimKey {
    long document = 0;
    long item = 0;
    long claim = 0;
    bool operator==(const SerialClaimKey&) const = default;
};
SerialClaimKey ParseSerialClaimKey(std::string_view line);

class SerialClaimExpand;

class SerialClaimList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5039;
    static constexpr int kTabs = 6617, kList = 6906, kDelete = 6902, kNew = 6907, kSortLabel = 7039,
                         kSortCombo = 7040;
    static constexpr int kItemMode = 0, kCopyMode = 1;

    SerialClaimList();
    ~SerialClaimList() override;

    void SetItemContext(const std::string& library, long document, long item);
    void SetCopyContext(const std::string& library, long document, long subNumber, long sequence);
    void SetExpandForm(SerialClaimExpand* form) { form_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void ReloadAndSelect(long claimSequence);

    void OnSelChange();
    void OnNew();
    void OnDelete();
    void OnSortTypeChange();

    AListBox& List();
    int Mode() const { return mode_; }
    const SerialClaimKey& Key() const { return key_; }
    const std::string& SortType() const { return sortType_; }
    const std::string& Library() const { return library_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool ContextComplete() const;
    // The claims reply by reply; false when the first reply failed (the list cleared).
    bool LoadList();
    void ClearList();
    bool InDialog();

    SerialClaimExpand* form_ = nullptr;
    SerialClaimKey key_;
    std::string sortType_;
    std::string comboLibrary_;
    int mode_ = kItemMode;
    std::string library_;
    long document_ = 0, sequence_ = 0, subNumber_ = 0, item_ = 0;
    ChangingRequestRoad road_;
};

class SerialClaimExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5038;
    static constexpr int kTabs = 6618, kClaimText = 6912, kClaimDate = 6905, kReplyText = 6570, kReplyDate = 6917,
                         kEda = 6915, kFormat = 6918, kUpdate = 6573;
    static constexpr int kClaimTextLabel = 6908, kClaimDateLabel = 6909, kReplyTextLabel = 6910,
                         kReplyDateLabel = 6920, kEdaLabel = 6911, kFormatLabel = 6919;
    static constexpr int kUpdateMode = 1, kNewMode = 2;

    SerialClaimExpand();
    ~SerialClaimExpand() override;

    void SetListForm(SerialClaimList* list) { list_ = list; }
    int ShowClaim(long document, long item, long claim);
    int NewClaim();
    void Clear();
    void OnUpdate();
    void OnCancel();
    void AddToResizer() override;
    void OnInitialUpdate() override;
    int Mode() const { return mode_; }
    const SerialClaimKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTabSelected(vorla::win::WParam tab, vorla::win::LParam);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void ShowFormat(bool show);
    std::string Library() const;

    SerialClaimList* list_ = nullptr;
    SerialClaimKey key_;
    int mode_ = kUpdateMode;
    ChangingRequestRoad road_;
};

// The claims of one issue, modal; the caller reloads its own lines afterwards.
class SerialClaimsDialog : public ABaseFormDlg {
  public:
    SerialClaimsDialog(vorla::win::Window* parent, std::string library, long document, long item);
    ~SerialClaimsDialog() override;
    SerialClaimList* List() const { return list_.get(); }
    SerialClaimExpand* Form() const { return form_.get(); }

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_;
    long document_ = 0, item_ = 0;
    std::unique_ptr<SerialClaimList> list_;
    std::unique_ptr<SerialClaimExpand> form_;
};
void RunSerialClaimsDialog(vorla::win::Window* parent, const std::string& library, long document, long item);

// Registers the claims pages' views and the check-in list's claims dialog.
void RegisterSerialClaimViews();

}  // namespace vorla::murek
