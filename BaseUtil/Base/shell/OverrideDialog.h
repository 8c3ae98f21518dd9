#pragma once
// The modeless override login: a second member of staff logs in over the desk's login
// for as long as the dialog stays open; and the station id dialog. User-interface
// thread only.
#include <string>

#include "forms/ABaseDialog.h"

class OverrideDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1014;
    explicit OverrideDialog(vorla::win::Window* parent);
    ~OverrideDialog() override;
    // Puts the desk's own login back and asks the main window to delete the dialog.
    void EndOverride();
    const std::string& SavedUser() const { return savedUser_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void UpdateOk();
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    vorla::win::LResult OnClose(vorla::win::WParam, vorla::win::LParam);
    void RestoreSavedLogin();

    std::string savedUser_;
    std::string savedPassword_;
    bool ended_ = false;
};

class StationIdDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1027;
    // Checks the permission first; `failed` becomes -1 when it is refused.
    StationIdDialog(vorla::win::Window* parent, const std::string& library, int& failed);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void UpdateOk();
};

// 2 without showing anything when the permission is refused, else the dialog's end
// code (1 OK, 2 Cancel).
int RunStationIdDialog(vorla::win::Window* parent, const std::string& library);
// A station id travels in the client header beside the profile name, joined by ";":
// it may hold neither ";" nor control characters.
bool IsValidStationId(const std::string& stationId);
