#pragma once
// The small dialogs the request lists and the frame open before an operation:
// a note with a send-letter choice, the material or shipping type, borrowing or
// lending, a new line number, and the two previews of a locate. Each collects
// a choice into the caller's values; the caller performs the operation after OK.
// User-interface thread only.
#include <array>
#include <string>

#include "forms/ABaseDialog.h"
#include "platform/win/Window.h"

namespace vorla::norrel {

void RegisterPartnerTemplates();

// True while the dialog's button is enabled and visible: the only state in
// which OK may act.
bool ButtonActive(vorla::win::Window& dialog, int id);

// The rearrange menu (5026: copy, paste above, paste below) at a point of the screen
// inside `list`, which needs lines and a selection; `enabled` in that order. The
// command chosen, 0 for none.
inline constexpr int kRearrangeCopy = 34007, kRearrangePasteAbove = 34009, kRearrangePasteBelow = 34010;
int RunRearrangeMenu(vorla::win::Window& owner, vorla::win::Window& list, int lines, int selected,
                     vorla::win::Point screen, const std::array<bool, 3>& enabled);

class AddNoteDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5054;
    static constexpr int kNoteLabel = 6430, kNote = 6431, kSendLetter = 6223;
    static constexpr std::size_t kNoteLength = 300;
    enum Kind { kBorrowerReturn = 1, kLenderCheckIn = 2 };

    AddNoteDlg(vorla::win::Window* parent, std::string& note, std::string protocol, std::string& flag,
               int kind);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& note_;
    std::string protocol_;
    std::string& flag_;
    int kind_;
};

class MaterialTypeDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5053;
    static constexpr int kReturnable = 6432, kNonReturnable = 6433;
    MaterialTypeDlg(vorla::win::Window* parent, std::string& type);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& type_;
};

class ShipTypeDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5057;
    static constexpr int kReturnable = 6364, kNonReturnable = 6366, kElectronic = 6368;
    ShipTypeDlg(vorla::win::Window* parent, std::string& type);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& type_;
};

class RequestTypeDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5042;
    static constexpr int kBorrow = 6488, kLend = 6489;
    RequestTypeDlg(vorla::win::Window* parent, std::string& side);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& side_;
};

// OK stays disabled while the new line is empty or 0.
class RearrangeDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5068;
    static constexpr int kCurrent = 6232, kNewLine = 6222;
    RearrangeDlg(vorla::win::Window* parent, long currentLine, long& newLine);

    void UpdateOk();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    long ReadNewLine() const;
    long current_;
    long& newLine_;
};

// The lines a locate would use, fetched when the dialog opens (LOCATE-P).
class LocatePreviewDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5041;
    static constexpr int kList = 6493;
    LocatePreviewDlg(vorla::win::Window* parent, std::string library, long number, std::string side);

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_;
    long number_;
    std::string side_;
};

// The locations of the caller's last locate; OK gives the chosen one's number
// when its line belongs to this request.
class MultiLocatePreviewDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5075;
    static constexpr int kList = 6493;
    MultiLocatePreviewDlg(vorla::win::Window* parent, std::string library, long number, long& location);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string library_;
    long number_;
    long& location_;
};

}  // namespace vorla::norrel
