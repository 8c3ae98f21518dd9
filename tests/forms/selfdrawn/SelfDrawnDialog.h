/*
 * Builds a dialog and a child form from templates held as text, for tests that type, click and
 * then compare notices. The constructors register the templates first and then add a control for
 * each template id they use. Commands and messages from the edits pass through OnCommand and the
 * message map into two vectors, which keep arrival order until a test clears them. The font text
 * takes effect only once a test has written it to font.ini and made a FontTable.
 */
#pragma once
// A dialog with every self-drawn edit and the font edit, recording its notices in order,
// and the fonts the tests measure with (DejaVu Sans and Liberation Serif).
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Template.h"

inline constexpr int kSelfDrawnDialog = 9401;
inline constexpr int kFloat = 2201;
inline constexpr int kUnicode = 2202;
inline constexpr int kShortUnicode = 2203;
inline constexpr int kReturnUnicode = 2204;
inline constexpr int kDate = 2205;
inline constexpr int kFontEdit = 2206;

// Control ids match the constants above by number alone. Ids 2202, 2205, 2211 and 2214 occur in
// both dialogs, so the same lookup by id works on either.
inline constexpr const char* kSelfDrawnTemplates = R"(
dialog 9401 SelfDrawnDialog 0 0 250 150 caption "Self-drawn" font "Tahoma" 8
  static 2210 "Amount" 7 9 40 8
  control "Custom" 2201 "" 50 7 80 12 tabstop
  static 2211 "Title" 7 25 40 8
  control "Custom" 2202 "" 50 23 190 12 tabstop
  static 2212 "Code" 7 41 40 8
  control "Custom" 2203 "" 50 39 80 12 tabstop
  static 2213 "Barcode" 7 57 40 8
  control "Custom" 2204 "" 50 55 120 12 tabstop
  static 2214 "Due" 7 73 40 8
  control "Custom" 2205 "" 50 71 70 12 tabstop
  static 2215 "Note" 7 89 40 8
  edit 2206 "" 50 87 120 12
  defbutton 1 "OK" 130 130 50 14
  button 2 "Cancel" 190 130 50 14
end
dialog 9402 SelfDrawnForm 0 0 250 60 font "Tahoma" 8 child
  static 2214 "Due" 7 9 40 8
  control "Custom" 2205 "" 50 7 70 12 tabstop
  static 2211 "Title" 7 25 40 8
  control "Custom" 2202 "" 50 23 190 12 tabstop
end
)";

// font.ini of the tests: faces that are installed, so widths come from the real face.
inline constexpr const char* kTestFontIni =
    "WindowControls       0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n"
    "UnicodeEdit          0590  05FF  DejaVu Sans                    N N N 15 HEBREW_CHARSET\n"
    "UnicodeEdit          0600  06FF  DejaVu Sans                    N N N 16 ARABIC_CHARSET\n"
    "UnicodeEdit          FE70  FEFF  DejaVu Sans                    N N N 16 ARABIC_CHARSET\n"
    "UnicodeEdit          0000  FFFF  DejaVu Sans                    N N N 14 DEFAULT_CHARSET\n"
    "SpecialFont          0590  05FF  Liberation Serif               N N N 16 HEBREW_CHARSET\n";

// Both constructors call this, yet AddSource runs once, however many dialogs and forms are built.
inline void RegisterSelfDrawnTemplates_() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("self-drawn tests", kSelfDrawnTemplates);
        return true;
    }();
    (void)done;
}

class SelfDrawnDialog : public ABaseDialog {
  public:
    explicit SelfDrawnDialog(vorla::win::Window* parent = nullptr)
        : ABaseDialog(parent, "SelfDrawnDialog", (RegisterSelfDrawnTemplates_(), kSelfDrawnDialog)) {
        SetPlacementMode(0);
        for (int id : {2210, 2211, 2212, 2213, 2214, 2215}) AddStatic(id);
        // Three whole digits and two decimals: typing 1234 shows 123.40.
        AddFloatEdit(kFloat, 3, 2);
        AddUnicodeEdit(kUnicode, "", 40);
        // Five characters at most: a sixth typed one beeps and is dropped.
        AddUnicodeEdit(kShortUnicode, "", 5);
        AddUnicodeEdit2(kReturnUnicode, "", 20);
        AddDateEdit(kDate);
        // Ten characters: SetWindowTextAnsiLimited cuts abcdefghijkl to abcdefghij.
        AddFontEdit(kFontEdit, 10);
        AddButton(1);
        AddButton(2);
    }
    // Entries read code:id, such as 768:2201 followed by 1344:2201 for one deletion; tests compare
    // the order too.
    std::vector<std::string> notices;
    // Holds the edit's window handle when a click brings it the focus, and 0 when the focus leaves
    // for a sibling.
    std::vector<vorla::win::WParam> focusNotices;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ABaseDialog::ClassMessageMap(),
            {vorla::win::MapMessage(vorla::win::msg::ValueChanged, &SelfDrawnDialog::OnValueChanged),
             vorla::win::MapMessage(vorla::win::msg::EditFocusPassed, &SelfDrawnDialog::OnFocusPassed)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Other codes go unrecorded, so they don't disturb the exact lists the tests compare. Recorded
    // or not, the command goes on to the base class.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override {
        if (code == vorla::win::notify::EditChange || code == vorla::win::notify::ValueTaken) {
            notices.push_back(std::to_string(code) + ":" + std::to_string(id));
        }
        return ABaseDialog::OnCommand(id, code, control, result);
    }

  private:
    vorla::win::LResult OnValueChanged(vorla::win::WParam id, vorla::win::LParam) {
        // The number is written out as text, not taken from msg::ValueChanged, and tests match it
        // literally.
        notices.push_back("1344:" + std::to_string(id));
        return 0;
    }
    vorla::win::LResult OnFocusPassed(vorla::win::WParam w, vorla::win::LParam) {
        focusNotices.push_back(w);
        return 0;
    }
};

// The date and Unicode edits on a form.
#include "forms/ABaseFormView.h"

class SelfDrawnForm : public ABaseFormView {
  public:
    // Adds just the ids that dialog 9402 holds, a smaller set than the dialog's.
    SelfDrawnForm() : ABaseFormView("SelfDrawnForm", (RegisterSelfDrawnTemplates_(), 9402)) {
        AddStatic(2214);
        AddDateEdit(kDate);
        AddStatic(2211);
        AddUnicodeEdit(kUnicode, "", 40);
    }
    // Takes the ids from the control list, so a control added in the constructor needs no change
    // here.
    void AddToResizer() override {
        for (int i = 0; i < Controls().Count(); ++i) {
            int id = Controls().EntryAt(i).id;
            Resizer().AddControl(Child(id), 1 | 4, id);
        }
    }
};
