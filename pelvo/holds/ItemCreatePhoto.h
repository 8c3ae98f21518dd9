#pragma once
// The create-photocopy dialog: a photocopy request on the current item for a patron.
// The server proposes the pickup location and the charge (C0420 "GET"); OK identifies
// the typed patron again and creates the request ("PUT").
// User-interface thread only.
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

class ItemCreatePhoto : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5023;
    static constexpr int kPatron = 6645, kPatronName = 6671, kPatronList = 7106;
    static constexpr int kAuthor = 6576, kTitle = 6768, kPages = 6733, kNote1 = 6693, kNote2 = 6713;
    static constexpr int kPickup = 6750, kCharge = 6615, kAddlInfo = 6769, kRequester = 6770;
    static constexpr int kStatus = 6088, kOk = 6969;
    static constexpr int kEnterNotice = 1135;

    // `status` 0: the dialog may be shown; 1: the server's messages were declined; else
    // the failed reply's status (already shown).
    ItemCreatePhoto(vorla::win::Window* parent, long documentNumber, long itemSequence, const std::string& patronId,
                    int& status);

    void UpdateState();
    void OnPatronList();
    void OnPatronEntered();
    void OnAccept();

    const std::string& ConfirmedPatron() const { return confirmed_; }
    const std::string& PickupFilter() const { return pickupFilter_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    std::string ControlText(int id) const;
    void ShowText(int id, const std::string& text);
    void ShowProposal();
    void ForgetPatron();

    std::string library_;
    std::string confirmed_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    std::string pickupFilter_;
};

// Runs the dialog for the item: 1 when a request was created, 2 otherwise.
int RunCreatePhotoDialog(vorla::win::Window* parent, long documentNumber, long itemSequence,
                         const std::string& patronId);

}  // namespace vorla::pelvo
