#pragma once
// The item tree's item pages: the list of a title's items or of its loans (ItemList) with
// the selected item's description below (ItemExpand), and the current item's description
// with the same actions (ItemExpandItem). The list and the item page share one piece for
// their actions (ItemActions): only where the item comes from and what follows differ.
// Also the full texts of a hold request and of a booking.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "requests/SessionServices.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::pelvo {

// The key every item line starts with (its first 50 characters).
struct ItemLineKey {
    long itemSequence = 0;
    long number6 = 0;
    long number10 = 0;
    char letter = ' ';
    bool onLoan = false;
    std::string barcode;
    long shortLoanNumber = 0;
};
// A short or missing line leaves what it lacks empty.
ItemLineKey ParseItemLineKey(std::string_view line);

// The request dialogs the item actions open; each answers 1 when a request was made.
// Empty until the libraries that hold them fill them: their buttons stay disabled then,
// except hold and booking of a short-loan item, which go to the desk's short-loan dialog.
struct ItemRequestRunners {
    std::function<int(vorla::win::Window* parent, long documentNumber, long itemSequence)> hold;
    std::function<int(vorla::win::Window* parent, long documentNumber, long itemSequence)> photocopy;
    std::function<int(vorla::win::Window* parent, const std::string& patronId, long documentNumber,
                      long itemSequence)>
        booking;
};
ItemRequestRunners& GetItemRequestRunners();

// The item an action works on.
struct ItemTarget {
    long documentNumber = 0;
    long itemSequence = 0;
    long shortLoanNumber = 0;
    char letter = ' ';
    bool onLoan = false;
};

// The eight item actions of the item forms. `source` gives the item (a list line or the
// desk's current item), `after` follows a change (the list reloads, the item page lets
// the tree refresh). The button ids are the form's.
class ItemActions {
  public:
    struct Buttons {
        int booking, photocopy, hold, claimReturn, lost, itemSlip, pushItem;
    };
    ItemActions(ABaseFormView& form, Buttons buttons, std::function<ItemTarget()> source,
                std::function<void()> after);

    // The buttons for an item (none: all but refresh disabled).
    void UpdateButtons(const ItemTarget* item);
    bool Handle(int id);

    void Photocopy();
    void Hold();
    void Booking();
    void ClaimReturn();
    void DeclareLoanLost();
    void PrintItemSlip();
    void PushItem();
    // The current item's form: after the item slip and the lost bill the tree is
    // refreshed first, then the file printed.
    void RefreshBeforePrinting() { refreshBeforePrinting_ = true; }

  private:
    bool Usable(int id);

    ABaseFormView& form_;
    Buttons ids_;
    std::function<ItemTarget()> source_;
    std::function<void()> after_;
    bool refreshBeforePrinting_ = false;
};

class ItemExpand;

class ItemList : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5055;
    static constexpr int kTabs = 7148;
    static constexpr int kList = 7147;
    static constexpr int kFilter = 7159;
    static constexpr int kSortLabel = 7161;
    static constexpr int kSort = 7160;
    static constexpr int kBooking = 7163;
    static constexpr int kPhoto = 7153;
    static constexpr int kHold = 7154;
    static constexpr int kClaimReturn = 7151;
    static constexpr int kLost = 7152;
    static constexpr int kItemSlip = 7155;
    static constexpr int kPushItem = 7156;
    static constexpr int kPushPatron = 7158;
    static constexpr int kRefresh = 7157;
    // The check box's own notice of a change.
    static constexpr int kFilterChanged = 1135;

    ItemList();
    ~ItemList() override;

    void SetExpandForm(ItemExpand* form) { expand_ = form; }
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(vorla::win::Window* view) override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void FillSortCombo();
    // Reloads the list positioned on an item; the reply status.
    int ReloadList(long itemSequence);
    void FillList(int index);
    void OnSelectionChanged();
    void OnSortChanged();
    void OnFilterChanged();
    void OnPushPatron();
    void OnRefresh();

    AListBox& List();
    const ItemLineKey& LineKey() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ReloadAndFill();
    ItemTarget LineTarget() const;

    requests::C0104Request itemSorts_;
    requests::C0104Request loanSorts_;
    ItemLineKey key_;
    bool haveLine_ = false;
    ItemExpand* expand_ = nullptr;
    std::unique_ptr<ItemActions> actions_;
};

class ItemExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 4053;
    static constexpr int kTabs = 6002;
    static constexpr int kBrowser = 6991;

    ItemExpand();

    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(vorla::win::Window* view) override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // 1 when shown.
    int ShowItem(long documentNumber, long itemSequence);
    void ClearForm();
};

class ItemExpandItem : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5079;
    static constexpr int kTabs = 7459;
    static constexpr int kBrowser = 7380;
    static constexpr int kBooking = 7330;
    static constexpr int kPhoto = 7153;
    static constexpr int kHold = 7154;
    static constexpr int kClaimReturn = 7151;
    static constexpr int kLost = 7152;
    static constexpr int kItemSlip = 7155;
    static constexpr int kPushItem = 7156;
    static constexpr int kRefresh = 7157;

    ItemExpandItem();
    ~ItemExpandItem() override;

    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void OnRefresh();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    // Loads and shows the current item; false (the pane cleared) on a failure.
    bool LoadItem();
    void ClearForm();

    std::unique_ptr<ItemActions> actions_;
};

// The full text of a hold request or of a booking in a text dialog; a failure shows
// the server's error and no dialog. True when the dialog ran.
bool ShowHoldRequestText(vorla::win::Window* parent, std::string_view section, const std::string& library,
                         long documentNumber, long itemSequence, long requestSequence);
bool ShowBookingRequestText(vorla::win::Window* parent, std::string_view section, const std::string& library,
                            long documentNumber, long itemSequence, long requestSequence);

// The item forms' templates (idempotent).
void RegisterItemTemplates();
// The item pages' views (item tree pages 0 and 1).
void RegisterItemForms();

}  // namespace vorla::pelvo
