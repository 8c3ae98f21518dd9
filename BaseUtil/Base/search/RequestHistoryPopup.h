#pragma once
// The pop-up list of a request history: opened below a history button (inside the
// desktop), it lists the texts newest first under the column header of
// "SEAR_FIND_REQUEST_L". A double click or Enter chooses a line; Escape or a focus loss
// closes it without. On closing it posts message 1350 to its owner, with 1 when a text
// was chosen (the text is then in the target buffer).
#include <string>
#include <vector>

#include "forms/AListBox.h"
#include "platform/win/Dialog.h"
#include "search/FindFormRules.h"

inline constexpr unsigned kRequestHistoryClosed = 1350;
inline constexpr int kRequestHistoryTemplate = 1012;

class RequestHistoryPopup : public vorla::win::Dialog {
  public:
    static constexpr int kList = 6072;

    // `target` receives the chosen text, cut to `limit` bytes at a whole character.
    RequestHistoryPopup(vorla::win::Window* owner, const vorla::win::Rect& buttonScreenRect,
                        const RequestHistory& history, std::string& target, std::size_t limit);
    ~RequestHistoryPopup() override;

    // Creates and shows the pop-up; false when it cannot be made.
    bool Open();
    AListBox& List() { return list_; }
    // The texts in list order (newest first).
    const std::vector<std::string>& Texts() const { return texts_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    vorla::win::LResult OnLostFocus(vorla::win::WParam newFocus, vorla::win::LParam);
    void OnDoubleClick() { OnOK(); }
    void Report(int how);

    vorla::win::Window* owner_;
    vorla::win::Rect button_;
    std::vector<std::string> texts_;
    std::string& target_;
    std::size_t limit_;
    AListBox list_;
    bool reported_ = false;
};
