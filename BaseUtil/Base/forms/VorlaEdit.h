#pragma once
// The single-line edit of every form and dialog: a text limit counted in the bytes of
// the text's UTF-8 form on every way text enters (typing, input methods, Ctrl+V,
// Shift+Insert, the paste, cut and clear messages, the context menu, the primary
// selection, drops and the set-text calls), an edit mode that checks the whole text
// after each keystroke, the full-text button of long fields, auto input (the treatment
// of scanned text: a cut, a server lookup, a prefix table, zero filling) and the change
// notices to the owner: the edit-change command (0x300) and then 0x540 with the id.
//
// The derived edits (return edit, mail edit, tool-bar edit) override the virtual slots
// below in the same order. User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ControlSeams.h"
#include "platform/win/Controls.h"

class FullTextButton;

// One line of AutoInp3.dat.
struct AutoInputPrefixEntry {
    std::array<char, 6> prefix{};  // up to 5 characters and a terminator
    int prefixLength = 0;
    int offset = 0;
    int length = 0;
};

// Auto-input methods.
inline constexpr int kAutoInputNone = 0;
inline constexpr int kAutoInputCut = 1;
inline constexpr int kAutoInputServer = 2;
inline constexpr int kAutoInputPrefixTable = 3;
inline constexpr int kAutoInputZeroFill = 4;
inline constexpr int kAutoInputItemPrefix = 5;

// The full-text button's default id, its width and the bitmaps of its states.
inline constexpr int kFullTextButtonId = 4510;
inline constexpr int kFullTextButtonWidth = 13;

class VorlaEdit : public vorla::win::Edit, public ControlSetup {
  public:
    // Created by class name: no owner, no limit, no full-text button.
    VorlaEdit();
    // A negative length stands for its absolute value and forbids the full-text button.
    VorlaEdit(vorla::win::Window* owner, int controlId, int length, int fullTextButtonId = -1);
    ~VorlaEdit() override;

    // --- The virtual slots, in order ---------------------------------------------------------
    // Limit, styles and the full-text button, once the window exists.
    virtual void SetupControl();
    // Sets the text from the program's byte form, cut before the first character that
    // does not fit the limit.
    virtual void SetTextAnsi(std::string_view text);
    // Methods other than 2: the method. Method 2: 1 (and the converted value dropped) when
    // one was held, else 0.
    virtual int GetAutoInputState();
    // Sets the text from wide characters, held to the byte limit as well.
    virtual void SetTextWide(std::u16string_view text);
    virtual void GetText(std::string& out) const;
    // The text in byte form into a buffer of `size` bytes (whole characters only); with
    // method 2 and a converted value held, that value. 1 when all of it fitted, else 0.
    virtual int GetTextAnsi(char* buffer, int size);
    virtual void GetDisplayText(std::string& out) const;
    // At most size - 1 units and a terminator; the units written.
    virtual int GetTextWide(char16_t* buffer, int size) const;
    // Switches auto input on from a section of the common settings (null: off).
    virtual void SetAutoInput(const char* section, const char* library, int kind);
    // Returns the method and switches auto input off.
    virtual int ResetAutoInputState();
    // Read-only state of the edit and of its full-text button.
    virtual bool SetReadOnly(bool flag);

    // The control framework's set-up: the owner is the window applying it when none was given.
    void SetupControl(vorla::win::Window& owner) override;

    // 1 only letters, digits, "_" and "$"; 2 digits; 3 digits, not 0; 4 "Y" or "N";
    // 5 digits with one inner "-" or "/"; 6 "+" or "-".
    void SetEditMode(int mode) { editMode_ = mode; }
    int EditMode() const { return editMode_; }
    // 0 when nothing changed, 1 when the text had to be cut to the new limit.
    int SetMaxLength(int previousLength, int newLength);
    void SetAutoInputText(const char* library);
    void MoveCaretHome();
    void SetKeepLineBreaks(bool keep) { keepLineBreaks_ = keep; }
    // The text's byte form (std::string convenience over GetTextAnsi).
    std::string GetTextAnsi();

    // The conversion that Enter runs for methods 2 to 5.
    void RunAutoInputConversion();

    // Byte counts: of a text held in ANSI form (the administration client's 8-bit
    // windows) and of the window text.
    int AnsiByteCount(const char* text) const;
    int WindowByteCount() const;

    int ControlId() const { return controlId_; }
    vorla::win::Window* Owner() const { return owner_; }
    int Limit() const { return limit_; }
    int AutoInputMethod() const { return method_; }
    const std::string& ConvertedValue() const { return converted_; }
    int CutStart() const { return cutStart_; }
    int CutLength() const { return cutLength_; }
    int CutTotal() const { return cutTotal_; }
    int PrefixCount() const { return prefixCount_; }
    const AutoInputPrefixEntry& PrefixEntry(int i) const { return prefixes_[static_cast<size_t>(i)]; }
    FullTextButton* GetFullTextButton() const { return fullText_.get(); }
    const std::string& LastSetText() const { return lastSet_; }

    // Whether the text is valid in an edit mode.
    static bool IsValidForMode(int mode, std::string_view text);
    // The auto-input rules on their own: method 3's piece, method 4's zero fill and
    // method 5's item barcode.
    static std::string PrefixPiece(std::string_view text, const AutoInputPrefixEntry* entries, int count,
                                   int defaultStart, int defaultLength);
    static std::string ZeroFill(std::string_view text, int width);
    static std::string ItemPrefixFill(std::string_view text);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(vorla::win::Message& message) override;

    // The character handler; derived edits pass characters on to it.
    vorla::win::LResult OnChar(vorla::win::WParam ch, vorla::win::LParam);
    // The change notice to the owner (none without an owner).
    void SendChangeNotice();
    // Places the companions (full-text button) after a move, size, show or enable.
    virtual void PlaceCompanions();
    virtual void ShowCompanions(bool show);
    virtual void EnableCompanions(bool enable);
    // The edit's own button beside it (list, check-list or mail button), shown and
    // enabled with the edit; none by default.
    virtual vorla::win::Window* CompanionButton() const { return nullptr; }
    // A list button beside the edit (expand and check-list edits): placed on the
    // reading side, after the full-text button when there is one; while the edit is
    // read-only the button takes no clicks.
    void PlaceSideButton(vorla::win::Window* button, int width);
    void ReadOnlySideButton(vorla::win::Window* button, bool readOnly);
    // The server lookup of method 2.
    void ConvertThroughServer(const std::string& text);
    void CreateFullTextButton();
    // The owner's resizer (dialog or form) takes the edit's new rectangle when it is in use.
    void RecordInOwnersResizer();

    vorla::win::Window* owner_ = nullptr;
    int controlId_ = -1;
    int fullTextId_ = -1;

  private:
    vorla::win::LResult OnKeyDown(vorla::win::WParam key, vorla::win::LParam);
    vorla::win::LResult OnPaste(vorla::win::WParam, vorla::win::LParam source);
    vorla::win::LResult OnCut(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnClear(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMoveOrSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnShowWindow(vorla::win::WParam show, vorla::win::LParam);
    vorla::win::LResult OnEnable(vorla::win::WParam enable, vorla::win::LParam);
    // Passes a character on to the platform edit.
    void PassChar(char16_t ch);
    int ByteLimit() const { return limit_ > 0 ? limit_ : 999; }
    int BytesWithoutSelection() const;
    // Checks the text for the edit mode; restores the previous text with a beep when it fails.
    void ValidateMode(const std::u16string& previous);
    void ApplyAlignment(std::u16string_view text);
    void ReadCutSettings(const std::string& section);
    void LoadPrefixTable();

    int limit_ = 0;
    std::string lastSet_;
    std::string converted_;
    std::string autoInputLibraryStored_;  // from SetAutoInput: kept, not used for the lookup
    std::string autoInputLibrary_;        // from SetAutoInputText: the lookup's library
    int editMode_ = 0;
    std::unique_ptr<FullTextButton> fullText_;
    bool expandAllowed_ = false;
    int cutStart_ = 0;
    int cutLength_ = 0;
    int cutTotal_ = 0;
    int method_ = 0;
    std::array<AutoInputPrefixEntry, 10> prefixes_{};
    int prefixCount_ = 0;
    int defaultStart_ = 0;
    int defaultLength_ = 0;
    bool keepLineBreaks_ = false;
};

// Enter completes the entry: the auto-input conversion runs, then the parent gets the
// command with code 1135 (posted) instead of the dialog's default button.
class VorlaReturnEdit : public VorlaEdit {
  public:
    VorlaReturnEdit() = default;
    VorlaReturnEdit(vorla::win::Window* owner, int controlId, int length)
        : VorlaEdit(owner, controlId, length, -1) {}

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    vorla::win::LResult OnReturnChar(vorla::win::WParam ch, vorla::win::LParam l);
};

// The full-text threshold: [Edit] ExpandTextLength through the main frame, else 100.
int ExpandTextThreshold();
// The library of lookups without one of their own: the main frame's current library.
std::string CurrentLibraryCode();
