#pragma once
// The protocol messages of one request: the borrower's (BorResponseDlg) and the
// lender's (LendResponseDlg). Each offers the messages its request's status
// allows, shows the fields the chosen one needs (an option's number is its
// screen), fills its dates from a preparatory query, sends it, and prints the
// letter the server prepares unless the request runs under "ISO".
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "core/ClientListLineParsers.h"
#include "forms/AScreenDialog.h"

namespace vorla::norrel {

// The line keys the request lists pass: request number, status and protocol.
struct BorrowListKey {
    long requestNumber = 0;
    std::string status;
    std::string protocol;
    static BorrowListKey FromLine(const std::string& line);
};
struct LendListKey {
    long requestNumber = 0;
    std::string status;
    std::string protocol;
    static LendListKey FromLine(const std::string& line);
};

// One message option, as data.
struct ResponseOption {
    enum class Offer {
        OnStatus,     // the status is one of `statuses`
        NotOnStatus,  // the status is none of `statuses`
        StatusQuery,  // protocol "ISO" or "DANZG", and the status none of `statuses`
    };
    enum class Road {
        Letter,  // the message with a letter the server prepares (printout, flag, sub-function)
        Note,    // the message with its note only
        Answer,  // the lender's answer (C0870 "ANSWER" with `result`)
    };
    int code = 0;  // also the option's screen
    std::string_view textKey{};
    Offer offer = Offer::OnStatus;
    std::vector<std::string_view> statuses{};
    Road road = Road::Letter;
    std::string_view subFunction{};
    std::string_view printout{};  // the letter form loaded before sending; empty: none
    std::string_view flag{};      // the message flag of a letter
    std::string_view result{};    // the answer's result code
    std::string_view prepare{};   // the preparatory query that fills the dates; empty: none
    std::vector<int> shows{};     // the controls shown besides the note
    std::string_view answerLabel{}, previousLabel{}, newLabel{}, addressLabel{};
    std::string_view reasonFilter{};  // the reason list's filter; empty: the list stays empty

    bool Offered(std::string_view status, std::string_view protocol) const;
};

const std::vector<ResponseOption>& BorrowerOptions();
const std::vector<ResponseOption>& LenderOptions();

// What both dialogs share: the options offered, the screens, labels and dates.
class ResponseDlg : public AScreenDialog {
  public:
    static constexpr int kOptionsLabel = 6525, kOptions = 6500, kNoteLabel = 6430, kNote = 6431;
    static constexpr int kReasonLabel = 6095, kReason = 6096, kAnswerLabel = 6216, kYes = 6217, kNo = 6218;
    static constexpr int kPreviousLabel = 6426, kPreviousDate = 6214, kNewLabel = 6422, kNewDate = 6215;
    static constexpr int kLocationLabel = 6097, kLocation = 6093, kAddressLabel = 6098, kAddress = 6091;
    static constexpr int kAddress2Label = 6099, kAddress2 = 6092, kCostLabel = 6086, kCost = 6087;
    static constexpr int kMediumLabel = 6088, kMedium = 6089, kStatusLine = 6775;
    static constexpr std::size_t kNoteLength = 300;

    // The codes of the options offered, in order.
    std::vector<int> OfferedCodes() const;
    int SelectedCode() const;
    void SelectOption(int code);
    void OnOptionChange();

  protected:
    ResponseDlg(vorla::win::Window* parent, std::string_view name, int templateId, long number,
                std::string status, std::string protocol, const std::vector<ResponseOption>& options,
                bool lender);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

    const ResponseOption* Option(int code) const;
    std::string Note() const;
    std::string Answer() const;
    long PreviousDate() const;
    long NewDate() const;
    // The preparatory query of an option; its previous date, or -1 after a failure (shown).
    virtual long Prepare(const ResponseOption& option) = 0;
    void PrintReply(const std::string& file);

    std::string library_;
    long number_;
    std::string status_;
    std::string protocol_;

  private:
    std::string Label(std::string_view attribute) const;
    std::vector<int> OptionControls() const;
    const std::vector<ResponseOption>& options_;
    bool lender_;
};

class BorResponseDlg : public ResponseDlg {
  public:
    static constexpr int kTemplate = 5081;
    BorResponseDlg(vorla::win::Window* parent, BorrowListKey key);

  protected:
    void OnOK() override;
    long Prepare(const ResponseOption& option) override;
};

class LendResponseDlg : public ResponseDlg {
  public:
    static constexpr int kTemplate = 5082;
    LendResponseDlg(vorla::win::Window* parent, LendListKey key);

  protected:
    void OnOK() override;
    long Prepare(const ResponseOption& option) override;
};

}  // namespace vorla::norrel
