#pragma once
// The patron tree's interlibrary page: the current patron's interlibrary (borrowing)
// requests (C0457 LIST, paged by position), handed to the interlibrary-loan client,
// cancelled, or the loan of the arrived item renewed. Which buttons are on follows the
// selected request's status code.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseFormView.h"
#include "shell/DeskPagePart.h"

class AListBox;
namespace picklists {
class KeyPagedList;
}

namespace vorla::pelvo {

// The key at the start of an interlibrary request line; a short line reads as blanks.
struct NorrelRequestKey {
    long requestNumber = 0;
    std::string status;  // trailing blanks removed
    long documentNumber = 0, itemSequence = 0;
    long dueDate = 0;
    std::string library;  // trailing blanks removed
};
NorrelRequestKey ReadNorrelRequestKey(const std::string& line);

// Which of send, cancel and renew a selected request allows.
struct NorrelButtons {
    bool send = false, cancel = false, renew = false;
    bool operator==(const NorrelButtons&) const = default;
};
NorrelButtons NorrelButtonsFor(const NorrelRequestKey& key);

class UserNORREL : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5071;
    static constexpr int kTabs = 7402;
    static constexpr int kList = 6541;
    static constexpr int kSend = 7125, kCancel = 7126, kRenew = 7127;
    // The start position travels in four digits.
    static constexpr int kLastPosition = 9999;

    UserNORREL();
    ~UserNORREL() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void Reload();
    void UpdateButtons();
    void OnListEndReached();
    void OnSendToNorrel();
    void OnCancel();
    void OnRenew();
    AListBox& List();
    const NorrelRequestKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id);
    void Empty();

    NorrelRequestKey key_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

}  // namespace vorla::pelvo
