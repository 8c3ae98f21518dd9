#pragma once
// The local hold for a lending request: a hold on an item of the lending library's own
// collection with the partner's patron record as the requester, so that the item is
// kept for the partner. The server proposes the hold (C0419 "GET") for the item and
// patron, the staff member adjusts it, and OK creates it ("PUT"). Rule violations the
// server lists may be overridden once per OK. Every call goes to the administrative
// library of the request selection.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::norrel {

class ItemCreateHold : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5000;
    static constexpr int kPatron = 6556, kPatronName = 6559, kAuthor = 6542, kTitle = 6570, kPages = 6563,
                         kNote1 = 6561, kNote2 = 6562, kRequester = 6574, kFromDate = 6553, kToDate = 6571,
                         kPickup = 6565, kRecallType = 6568, kPriority = 6566, kRequests = 6560, kRush = 6504,
                         kExact = 6502, kFilterGroup = 6474, kSubLibrary = 6569, kItemStatus = 6558,
                         kProcessStatus = 6567, kCollection = 6548, kCopy = 6549, kYear = 6573, kVolume = 6572,
                         kPart = 6564, kIssue = 6557, kStatus = 6516, kOk = 6576;

    // `failure` 0: the dialog may be run; 1: the server's rule list was declined; else the
    // status of the failed proposal (already shown on `parent`).
    ItemCreateHold(vorla::win::Window* parent, long documentNumber, long itemSequence, const std::string& patronId,
                   int& failure);

    void OnPatronEntered();
    void OnExactChanged();
    void OnFieldChanged();
    void OnAccept();

    const std::string& RememberedPatron() const { return remembered_; }
    const std::string& PickupFilter() const { return pickupFilter_; }
    const std::string& ItemStatusFilter() const { return itemStatusFilter_; }
    const std::string& CollectionFilter() const { return collectionFilter_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    void ShowFilterFields();
    void ReadBack();
    void UpdateFilters();
    std::string Text(int id) const;
    void SetText(int id, const std::string& text);

    long documentNumber_ = 0;
    long itemSequence_ = 0;
    std::string remembered_;
    std::string pickupFilter_;
    std::string itemStatusFilter_;
    std::string collectionFilter_;
};

// Runs the dialog for one item and patron: its DoModal result, or 0 when it refused to
// open (the failure already shown).
int RunItemCreateHold(vorla::win::Window* parent, long documentNumber, long itemSequence,
                      const std::string& patronId);

}  // namespace vorla::norrel
