#pragma once
// Offline circulation: loans and returns recorded in the library's transaction file
// while the server cannot be reached, sent later in batches, the server's answers
// read back from the answer log (second screen). A transaction file of another
// workstation can be imported: it replaces this one only once it was copied whole
// and every line of it is a transaction line.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/AScreenDialog.h"
#include "pelvo/desk/DeskLogs.h"
#include "pelvo/desk/DialogKeys.h"

namespace vorla::pelvo {

class OfflinePelvoDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5031;
    static constexpr int kLibrary = 6487, kPatron = 6558, kItem = 6600;
    static constexpr int kPatronLabel = 6076, kLoanRadio = 6356, kReturnRadio = 6380;
    static constexpr int kOk = 6999, kSend = 7011, kClear = 6953, kImport = 6143;
    static constexpr int kLogList = 7192, kLogClear = 7190, kLogPrint = 7191;
    static constexpr int kFrame = 98;
    static constexpr int kItemLoan = 34090, kItemReturn = 34091, kEndSession = 34015;

    explicit OfflinePelvoDlg(vorla::win::Window* parent);
    ~OfflinePelvoDlg() override;

    // Lines per upload batch from [OfflinePelvo] BlockSize: 1 to 1000, else 200.
    static int ReadBlockSize();
    // True when the 80-character blank-padded barcode lies within the desk's
    // [Loan] LowerBoundary and UpperBoundary ("-1": the bound is not set); with
    // both unset, never.
    static bool IsPatronBarcode(const std::string& barcode);
    // True when every line of `text` is a transaction line.
    static bool IsTransactionFile(const std::string& text);

    bool LoanMode() const { return loanMode_; }
    OfflinePelvoFile* File() const { return file_.get(); }
    const std::string& Library() const { return library_; }

    void SetMode(bool loan);
    void ChooseLibrary();
    void OnExecute();
    void OnPatronEnter();
    void OnEndSession();
    void OnSend();
    void OnClearData();
    void OnImport();
    void OnClearLog();
    void OnPrintLog();
    void UpdateButtons();
    void FillLog();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    void ClearForMode();
    std::string Text(int id) const;
    void SetTextOf(int id, const std::string& text);
    void Enable(int id, bool on);
    void Focus(int id);

    bool loanMode_ = true;
    int blockSize_ = 100;
    std::string library_;
    std::string libraryName_;
    std::unique_ptr<OfflinePelvoFile> file_;
    DialogKeys keys_;
};

// "NoLibraries" without a configured library; else the dialog, modal.
void RunOfflinePelvoDlg(vorla::win::Window* frame);

}  // namespace vorla::pelvo
