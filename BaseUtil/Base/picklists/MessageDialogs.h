#pragma once
// The small dialogs with which the clients show a server check's results and ask whether
// to go on: the message list (OK overrides, Cancel abandons), a one-message confirmation
// and the warning of a deletion of several records (stop, skip, override, override all).
// None of them asks the server, so their runners always show them.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

inline constexpr int kMessageListTemplate = 3025;
inline constexpr int kMessageList = 6401;
inline constexpr int kDivider = 98;

// The lines of a check reply: entry 0 (the reply's column format) is never shown and the
// list has no column header.
class MessageListDlg : public ABaseDialog {
  public:
    MessageListDlg(vorla::win::Window* parent, std::string_view section, const char* const* lines, int count,
                   int showOk, int enableOk, int selectable, int showCancel, int showHelp);

    AListBox& List();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::vector<std::string> lines_;
    bool showOk_;
    bool enableOk_;
    bool selectable_;
    bool showCancel_;
    bool showHelp_;
};

inline constexpr int kMessageConfirmTemplate = 3026;
inline constexpr int kConfirmText = 6340;
inline constexpr int kConfirmAccept = 6459;

// One message (window.dat by the section name) with an accept button the caller enables.
class MessageConfirmDlg : public ABaseDialog {
  public:
    MessageConfirmDlg(vorla::win::Window* parent, std::string_view section, int enableAccept);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override {}

  private:
    void OnAccept();

    bool enableAccept_;
};

inline constexpr int kDeleteErrorTemplate = 3140;
inline constexpr int kDeleteErrorText = 6898;
inline constexpr int kDeleteStop = 6899;
inline constexpr int kDeleteSkip = 6896;
inline constexpr int kDeleteOverride = 10;
inline constexpr int kDeleteOverrideAll = 6897;

// The answers to a deletion's warning.
enum DeleteErrorAnswer { kDeleteAnswerStop = 1, kDeleteAnswerSkip = 2, kDeleteAnswerOverride = 3, kDeleteAnswerOverrideAll = 4 };

class DeleteError : public ABaseDialog {
  public:
    DeleteError(vorla::win::Window* parent, std::string_view message, int allowOverrideAll);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override {}

  private:
    void Answer(int id, int result);
    void OnStop() { Answer(kDeleteStop, kDeleteAnswerStop); }
    void OnSkip() { Answer(kDeleteSkip, kDeleteAnswerSkip); }
    void OnOverride() { Answer(kDeleteOverride, kDeleteAnswerOverride); }
    void OnOverrideAll() { Answer(kDeleteOverrideAll, kDeleteAnswerOverrideAll); }

    std::string message_;
    bool allowOverrideAll_;
};

// 1 OK (override), 2 Cancel or closed. `lines` may be null when `count` is below 2.
int RunMessageListDlg(vorla::win::Window* parent, std::string_view section, const char* const* lines, int count,
                      int showOk, int enableOk, int selectable, int showCancel, int showHelp);
// The same over a reply's item array (entry 0 its column format).
int RunMessageListDlg(vorla::win::Window* parent, std::string_view section, const std::vector<std::string>& items,
                      int showOk, int enableOk, int selectable, int showCancel, int showHelp);
// 1 when the accept button was pressed, 2 otherwise.
int RunMessageConfirmDlg(vorla::win::Window* parent, std::string_view section, int enableAccept);
// 1 to 4 (DeleteErrorAnswer); a closed window gives 2.
int RunDeleteErrorDlg(vorla::win::Window* parent, std::string_view message, int allowOverrideAll);

// Registers the pick lists' templates (idempotent); the dialogs call it themselves.
void RegisterPickListTemplates();

// Whether a dialog's button is there to be used: enabled and visible.
bool ButtonUsable(ABaseDialog& dlg, int id);
// The size of a control of `dlg` (0 x 0 when it does not exist).
vorla::win::Size ItemSize(ABaseDialog& dlg, int id);
// Anchors a control of `dlg` in its resizer when it exists.
void AnchorControl(ABaseDialog& dlg, int id, int code);
