#pragma once
// The correction of up to 100 headings of the browse form: their current texts, the text
// staff type, the server's preview of the corrected headings (Correct) and the
// correction itself (Accept). A changed text must be previewed again before it is
// accepted. [Main] CombinedCharSupported chooses the font-aware edit ("Y") or the
// Unicode edit for the text. On OK the caller's text holds the corrected text, from
// which the browse form browses again.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

class CorrectHeadingDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3121;
    static constexpr int kFontEdit = 6865, kUnicodeEdit = 6866;
    static constexpr int kCurrent = 6862, kCorrected = 6863;
    static constexpr int kAccept = 6864, kRule = 98;
    static constexpr std::size_t kTextLength = 2000;

    // Asks the server for the current headings at once; a failure is shown and its
    // status put in `status` (the dialog is then not to be run).
    CorrectHeadingDlg(vorla::win::Window* parent, const std::string& library, const std::vector<long>& headings,
                      std::string& text, int& status);

    void OnCorrect();
    void OnAccept();
    void OnSelectHeading();
    void OnTextChange();

    bool FontEdits() const { return combined_; }
    int TextEditId() const { return combined_ ? kFontEdit : kUnicodeEdit; }
    std::string EditText() const;
    void SetEditText(std::string_view text);
    AListBox& Current();
    AListBox& Corrected();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override { OnCorrect(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id) const;
    void Enable(int id, bool on);
    static void Fill(AListBox& list, const std::vector<std::string>& lines);

    std::string library_;
    std::vector<long> headings_;
    std::string& text_;
    bool combined_ = false;
    std::vector<std::string> current_;
};

// Runs a correction dialog constructed with (parent, library, key, text buffer, status):
// 2 when its first request failed or it ended other than with OK, else 1 with `text`
// the dialog's new text.
template <class Dialog, class Key>
int RunCorrectionDialog(vorla::win::Window* parent, const std::string& library, const Key& key,
                        std::string& text) {
    int status = 0;
    std::string buffer;
    Dialog dialog(parent, library, key, buffer, status);
    if (status != 0) {
        return 2;
    }
    if (dialog.DoModal() != vorla::win::cmd::Ok) {
        return 2;
    }
    text = buffer;
    return 1;
}

// The browse form's runner: 1 with `text` the corrected heading, 2 otherwise.
int RunCorrectHeadingDlg(vorla::win::Window* parent, const std::string& library,
                         const std::vector<long>& headings, std::string& text);
// Fills the browse form's Correct and CorrectDisplay runners with this library's dialogs.
void RegisterHeadingCorrectionDialogs();
// The first column's text of a list line (empty for a line without columns).
std::string FirstColumnText(std::string_view line);
// A server's text as an edit takes it: only well-formed characters, so a text the server
// cut inside a character loses the broken end.
std::string WellFormedText(std::string_view text);
// [Main] CombinedCharSupported: the font-aware edits for "Y" or "y".
bool CombinedCharactersSupported();
