#pragma once
// Labels for up to 100 scanned barcodes: the server prepares the printout (C0136) and the
// client prints the file it names. A full list prints before the next barcode joins; a
// failed printout keeps the list. The server's file name is used only as a remote name
// for the print manager; a name that is not a plain file name prints nothing.
// User-interface thread only.
#include <functional>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "requests/PrintoutParams.h"

class AListBox;

// How the dialog prints: the printout parameters of a form name and the printing of a
// server file (true when printed). Empty members use the print manager.
struct ItemLabelPrinting {
    std::function<vorla::requests::PrintoutParams(std::string_view formName)> loadParams;
    std::function<bool(const std::string& library, const std::string& serverFile)> printFile;
};
void SetItemLabelPrinting(ItemLabelPrinting printing);

class ItemLabelDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4059;
    static constexpr int kList = 6395, kTitle = 6341, kBarcode = 6402;
    static constexpr int kClear = 6462, kDelete = 6464, kAdd = 6461, kRule = 98;
    static constexpr std::string_view kFormName = "ItemLabelPrint";
    static constexpr std::string_view kColumnSet = "ITEM_LABEL_PRINT";

    ItemLabelDlg(vorla::win::Window* parent, const std::string& library);

    void AddBarcode();
    void OnClear();
    void OnDelete();
    void UpdateButtons();
    void OnBarcodeChange() { UpdateButtons(); }
    // Has the server prepare the printout of the listed barcodes and prints it; false when
    // it failed (the list stays).
    bool PrintLabels();

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id) const;
    void ClearList();

    std::string library_;
};

// Runs the dialog modally; the third value is not used. The dialog's result.
int RunItemLabelDlg(vorla::win::Window* parent, const std::string& library, int unused = 0);
