#pragma once
// The record editor's modeless find dialog (find only) and find and replace
// dialog. The dialog searches nothing: each button sends its owner the find
// message with the texts and options, and the editor searches.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::catalog {

// What the find dialog asks of its owner (lParam of kFindMessage).
struct FindRequest {
    std::string findWhat, replaceWith;
    bool matchCase = false, wholeWord = false, down = true;
    bool findNext = false, replace = false, replaceAll = false, closing = false;
};

class RecordFindDialog : public ABaseDialog {
  public:
    static constexpr int kFindTemplate = 4970;
    static constexpr int kReplaceTemplate = 4971;
    static constexpr int kFindWhat = 6101, kReplaceWith = 6103, kMatchCase = 6104, kWholeWord = 6105;
    static constexpr int kUp = 6106, kDown = 6107, kReplace = 6110, kReplaceAll = 6111;
    static constexpr int kMaxText = 255;
    // The message the owner receives.
    static constexpr unsigned kFindMessage = 0x05F0;

    RecordFindDialog(vorla::win::Window* owner, bool withReplace);
    bool WithReplace() const { return withReplace_; }
    const FindRequest& LastRequest() const { return request_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void Notify(bool findNext, bool replace, bool replaceAll, bool closing);

    vorla::win::Window* owner_;
    bool withReplace_;
    FindRequest request_;
};

}  // namespace vorla::catalog
