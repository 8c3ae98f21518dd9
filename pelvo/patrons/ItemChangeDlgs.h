#pragma once
// Changing and restoring items by scanning them one after another: the new values are
// entered and checked by the server once (ChangeItemInputDlg), then every scanned item
// takes them (ChangeItemDlg); RestoreItemDlg restores every scanned item. After each
// item the server's hold deletion letters print and the item's RFID tag is rewritten;
// a refused item prints and tags nothing.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

class ChangeItemInputDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5040;
    static constexpr int kStatus = 6701, kSubLibrary = 6720, kLocation = 6654, kCollection = 6588;
    static constexpr int kProcessStatus = 6678, kLocation2 = 6628, kDepository = 6742;
    static constexpr int kChooser = 7111, kChooser2 = 7109;
    static constexpr int kPermanent = 6500, kCheckRequest = 6516, kStatusLine = 6479;

    // `failed` gets the status of a failed GET (whose error is then shown).
    ChangeItemInputDlg(vorla::win::Window* parent, int& failed);

    void OnValuesChanged();
    void OnCheck();
    void OnChooser(int which);
    // The location edits' modes ("1" to "5"; others as "1").
    char LocationMode(int which) const { return modes_[static_cast<std::size_t>(which)]; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnCheck(); }

  private:
    std::string Value(int id) const;
    std::array<char, 2> modes_{'1', '1'};
    std::string library_;
};

class ChangeItemDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5041;
    static constexpr int kList = 6515, kBarcode = 6589, kBarcodeLabel = 6372;

    explicit ChangeItemDlg(vorla::win::Window* parent);
    ~ChangeItemDlg() override;
    void OnChange();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnChange(); }

  private:
    std::string library_;
    std::unique_ptr<devices::RfidMediaReader> rfid_;
};

class RestoreItemDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5032;
    static constexpr int kFirstList = 6512, kSecondList = 6524, kBarcode = 6612, kBarcodeLabel = 6111;
    static constexpr int kCheckRequest = 6530;

    RestoreItemDlg(vorla::win::Window* parent, int& failed);
    ~RestoreItemDlg() override;
    void OnRestore();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnRestore(); }

  private:
    void FillLists();
    std::string library_;
    std::unique_ptr<devices::RfidMediaReader> rfid_;
};

// Kind 0 changes items, kind 1 restores them; another kind does nothing (0). 2 when the
// dialog could not be made, else its result.
int RunItemChangeDlg(vorla::win::Window* parent, int kind);

}  // namespace vorla::pelvo
