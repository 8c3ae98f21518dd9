#pragma once
// A new patron in one step (C0468 "NEW"): identifiers, names, address, contact data,
// the local record's sub-library, status and type and the global record's libraries.
// Staff may keep the values on the screen as the workstation's registration defaults
// (patrndef.dmp), which the dialog loads each time it opens; the defaults keep only
// what is not personal to one patron, beside the names, birth place and SMS number.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/AScreenDialog.h"
#include "pelvo/requests/BookingRecords.h"

namespace vorla::pelvo {

class PatronRegDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5000;
    static constexpr int kId = 7440;
    static constexpr int kSecondId = 7441;
    static constexpr int kName = 7412;
    static constexpr int kNameLabel = 7411;
    static constexpr int kFirstName = 7455;
    static constexpr int kFirstNameLabel = 7444;
    static constexpr int kSubLibrary = 7415;
    static constexpr int kStatus = 6339;
    static constexpr int kType = 6358;
    static constexpr int kSaveDefaults = 7488;
    static constexpr int kReceiveSms = 6036;
    static constexpr int kGender = 7624;
    static constexpr int kStatusLine = 6378;
    static constexpr int kAddressLine2 = 7420;

    PatronRegDlg(vorla::win::Window* parent, const std::string& library, std::string* outId,
                 std::string* outSecondId, std::string* outName);
    ~PatronRegDlg() override;

    bool TwoNameFields() const { return twoNames_; }
    const C0468Record& Record() const { return *record_; }
    // Where the defaults are kept (empty without a profile directory).
    static std::string DefaultsPath();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void OnSaveDefaults();
    void OnSubLibraryChange();
    void LoadDefaults();
    void ShowRecord();
    void ReadScreen();

    std::string library_;
    std::string patronId_;
    std::string* outId_;
    std::string* outSecondId_;
    std::string* outName_;
    bool twoNames_ = false;
    bool verificationVisible_ = false;
    std::unique_ptr<C0468Record> record_;
};

// Runs the registration; 1 (OK) when a patron was registered, the given buffers filled.
int RunPatronRegDlg(vorla::win::Window* parent, const std::string& library, std::string* outId,
                    std::string* outSecondId, std::string* outName);
// The older name of the registration runner.
inline int RunPatronRegDialog(vorla::win::Window* parent, const std::string& library, std::string* outId,
                              std::string* outSecondId, std::string* outName) {
    return RunPatronRegDlg(parent, library, outId, outSecondId, outName);
}

}  // namespace vorla::pelvo
