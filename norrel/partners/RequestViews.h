#pragma once
// The views of a request that the navigation trees open: its information
// (RequestInfo), and the incoming messages of one list with the request a
// message belongs to (RequestMessageView above, RequestMessageViewExp below),
// with the free-text answer to a message (MessageNoteDlg).
// User-interface thread only.
#include <string>
#include <vector>

#include "core/ClientListLineParsers.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"

namespace vorla::norrel {

// The key of a message line: message number, request number, type code, sort text.
using MessageListKey = MessageKeyLine;

class RequestInfo : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5094;
    static constexpr int kTabs = 6010, kPane = 6585, kPushCat = 6068;

    RequestInfo();
    // "BOR" or "LEND"; the text's length + 1.
    int SetSide(const std::string& side);
    // 1 when the display was filled.
    int ShowRequest(const std::string& library, long number);
    void OnPushCat();

    void OnInitialUpdate() override;
    void AddToResizer() override;
    const std::string& ShownLibrary() const { return library_; }
    long ShownNumber() const { return number_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void Empty();
    std::string side_ = "BOR";
    std::string library_;
    long number_ = 0;
};

class RequestMessageViewExp;

class RequestMessageView : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5062;
    static constexpr int kTabs = 6322, kList = 6267, kSelect = 6307, kSelectAll = 6308, kDismiss = 6313,
                         kMessage = 6311;
    // A multiple selection is taken in tables of this many numbers (as the set request holds).
    static constexpr std::size_t kMaxSelected = 1000;

    RequestMessageView();
    void SetSide(int side) { side_ = side; }
    void SetDetailView(RequestMessageViewExp* detail) { detail_ = detail; }
    // The node's list code; the text's length + 1.
    int SetListCode(const std::string& code);

    void RefreshForm() override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

    void OnSelChange();
    void OnSelect();
    void OnSelectAll();
    void OnDismiss();
    void OnMessage();
    const MessageListKey& Key() const { return key_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    struct Selected {
        std::vector<MessageListKey> keys;  // in list order
    };
    Selected SelectedKeys();
    // Request (or message) numbers of the selected lines, each once, in the order of their
    // sort texts (equal texts keep the list's order).
    static std::vector<long> Collect(const std::vector<MessageListKey>& keys, bool messages);
    void ClearView();
    void Finish();
    std::string SideText() const;

    int side_ = 0;
    RequestMessageViewExp* detail_ = nullptr;
    std::string listCode_;
    MessageListKey key_;
};

class RequestMessageViewExp : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5071;
    static constexpr int kTabs = 6268, kMessagePane = 6260, kRequestPane = 6259;

    RequestMessageViewExp();
    void SetListView(RequestMessageView* list) { list_ = list; }
    // 1 when both displays were filled.
    int ShowRequest(const std::string& library, long number, const std::string& side);

    void OnInitialUpdate() override;
    void AddToResizer() override;

  private:
    void Empty();
    RequestMessageView* list_ = nullptr;
};

// A free-text answer to a message; "Dismiss" dismisses the message after it.
class MessageNoteDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5089;
    static constexpr int kNote = 6431, kDismiss = 6104;
    static constexpr std::size_t kNoteLength = 300;

    MessageNoteDlg(vorla::win::Window* parent, std::string& note, std::string& flag);
    void UpdateOk();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    std::string& note_;
    std::string& flag_;
};

}  // namespace vorla::norrel
