#pragma once
// The photocopy desk commands: a request chosen by its number edited (C0435), a new
// request for a patron and an item (C0426), a filled request priced and its letter
// printed (C0431), the waiting notice of a request (C0433) and an item's photocopy
// slip (C0432). RunPhotoUtility dispatches them by kind.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

// A request edited by its number. `status` 0: shown; -1: the prompt failed; 1: the
// prompt was cancelled; else the failed reply (shown).
class UtilUpdatePhoto : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5053;
    static constexpr int kDocs = 6952, kItem = 6778, kPatron = 6791, kPatronName = 6584;
    static constexpr int kAuthor = 6718, kTitle = 6876, kPages = 6829, kNote1 = 6803, kNote2 = 6817;
    static constexpr int kPickup = 6757, kCharge = 6738, kStatus = 6854, kPrintStatus = 6842;
    static constexpr int kAddlInfo = 6877, kRequester = 6878, kStatusLine = 6092, kUpdate = 6975;

    UtilUpdatePhoto(vorla::win::Window* parent, int& status);
    void OnUpdate();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override {}
};

// A new request for a patron and an item; `status` as above (1: the server's messages
// were declined).
class UtilCreatePhoto : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5042;
    static constexpr int kDocs = 6495, kItem = 6777, kPatron = 6790, kPatronName = 6591;
    static constexpr int kAuthor = 6715, kTitle = 6866, kPages = 6841, kNote1 = 6816, kNote2 = 6828;
    static constexpr int kPickup = 6755, kCharge = 6001, kAddlInfo = 6867, kRequester = 6868;
    static constexpr int kStatusLine = 6365;

    UtilCreatePhoto(vorla::win::Window* parent, const std::string& patronId, long documentNumber, long itemSequence,
                    int& status);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// The letter of a filled request: the charge and the pages copied on each paper size.
class PhotoLetter : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5089;
    static constexpr int kDocs = 6502, kNumber = 6759, kPatron = 6775, kTelephone = 6857;
    static constexpr int kAuthor = 6721, kTitle = 6868, kPages = 6832, kNote1 = 6806, kNote2 = 6819;
    static constexpr int kCharge = 6740, kStatusLine = 6373, kUpdate = 6978;
    static constexpr int kSizes[6] = {6845, 6847, 6848, 6846, 6849, 6850};
    static constexpr int kCounts[6] = {6792, 6793, 6794, 6795, 7636, 6797};
    static constexpr int kAddress[5] = {6590, 6629, 6655, 6667, 6702};
    static constexpr unsigned kFocusTimer = 1;

    PhotoLetter(vorla::win::Window* parent, long requestNumber, int& status);
    void UpdateState();
    void OnUpdate();
    // The first page count takes the focus once the dialog shows.
    void FocusFirstCount();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    long requestNumber_ = 0;
};

// The one-field prompts of the waiting notice (a request number) and of the photocopy
// slip (an item barcode): each stays open for the next entry until Cancel.
class PhotoEntryDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3046;
    static constexpr int kEntry = 6036, kTitle = 6342;

    PhotoEntryDialog(vorla::win::Window* parent, const char* name, int length);
    void UpdateOk();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    std::string Entry() const;
    void ClearEntry();

  private:
    int length_;
};

class PhotoWait : public PhotoEntryDialog {
  public:
    explicit PhotoWait(vorla::win::Window* parent);

  protected:
    void OnOK() override;
};

class PhotoSlip : public PhotoEntryDialog {
  public:
    explicit PhotoSlip(vorla::win::Window* parent);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// Kinds: 0 update by number (again until the prompt is cancelled), 1 create (patron and
// item first, again until that prompt is cancelled), 2 letters by number (again until
// the prompt is cancelled), 3 the waiting notice, 4 the slip. The last dialog's result;
// 0 for another kind.
int RunPhotoUtility(vorla::win::Window* frame, int kind);

}  // namespace vorla::pelvo
