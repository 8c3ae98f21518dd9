#pragma once
// The create-hold dialog: a hold on this copy, on any copy matching the item fields, or a
// title request, for a patron. The server proposes the values (C0419 "GET"); OK creates
// the request ("PUT") and then sends its recall step ("PUT_RECALL"), printing the recall
// letter when the reply names one. Once the request exists, OK sends only the recall step
// again, so a request is never created twice.
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

class ItemCreateHold : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5022;
    static constexpr int kDocument = 7316, kItem = 7317, kItems = 7318;
    static constexpr int kPatron = 6694, kPatronName = 6753;
    static constexpr int kAuthor = 6577, kTitle = 6896, kPages = 6814, kNote1 = 6785, kNote2 = 6801;
    static constexpr int kRequester = 6802, kFromDate = 6672, kToDate = 6904;
    static constexpr int kPickup = 6840, kRecallType = 6875, kPriority = 6852, kRequests = 6769;
    static constexpr int kRush = 6485, kTitleRequest = 7198;
    static constexpr int kPresentDue = 7324, kPresentHour = 7327, kNewDue = 7325, kNewHour = 7326;
    static constexpr int kExact = 6468, kSubLibrary = 6886, kItemStatus = 6725, kProcessStatus = 6859;
    static constexpr int kCollection = 6598, kCopy = 6650, kYear = 6918, kMonth = 6919, kDay = 6920;
    static constexpr int kVolume = 6912, kPart = 6826, kIssue = 6714;
    static constexpr int kStatus = 7313, kOk = 6970;
    static constexpr int kEnterNotice = 1135;

    // `status` 0: the dialog may be shown; 1: the server's messages were declined; else
    // the failed reply's status (already shown).
    ItemCreateHold(vorla::win::Window* parent, long documentNumber, long itemSequence, const std::string& patronId,
                   int& status);

    void OnPatronEntered();
    void UpdateExactFields();
    void OnTitleRequest();
    void FetchRecallDates();
    void UpdateLists();
    void OnAccept();

    const std::string& ConfirmedPatron() const { return confirmed_; }
    bool RequestCreated() const { return created_; }
    // The pickup-location list's filter as last set.
    const std::string& PickupFilter() const { return pickupFilter_; }
    const std::string& ItemStatusFilter() const { return itemStatusFilter_; }
    bool DueFieldsShown() const { return dueShown_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    void Fill();
    void ReadBack();
    bool SendRecall();
    bool AskOverride(bool allowOk);
    std::string ControlText(int id) const;

    long documentNumber_ = 0;
    long itemSequence_ = 0;
    std::string confirmed_;
    bool titleDefault_ = false;
    bool created_ = false;
    bool dueShown_ = true;
    long requestSequence_ = 0;
    std::string patronKey_;
    std::string pickupFilter_;
    std::string itemStatusFilter_;
};

// Asks for the patron, then runs the dialog for the item: 1 when a request was
// created, 2 otherwise.
int RunCreateHoldDialog(vorla::win::Window* parent, long documentNumber, long itemSequence,
                        const std::string& patronId);

}  // namespace vorla::pelvo
