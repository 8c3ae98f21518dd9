#pragma once
// The one-field prompts that forms ask through: a whole number within bounds, a decimal
// number, a text with a number, a date, a date and a time, a text that may be a password
// or may be left empty, two texts, a text in a return edit and a patron's identifier. The caller's variable is written only on
// OK; the runners build the dialog, run it modally and return 1 (OK) or 2 (Cancel).
// User-interface thread only.
#include <functional>
#include <string>

#include "core/Money.h"
#include <string_view>

#include "forms/ABaseDialog.h"

inline constexpr int kPromptTemplate = 3046;
// Registers the prompts' templates once; kPromptTemplate. For dialogs of their own on
// the one-field template.
int RegisterPromptTemplates();
inline constexpr int kPromptEdit = 6036;
inline constexpr int kPromptLabel = 6342;

// A whole number; OK only while the field is not empty and the number lies within the
// bounds (-1: no bound). An initial value below 1 shows an empty field.
class IntegerPromptDlg : public ABaseDialog {
  public:
    IntegerPromptDlg(vorla::win::Window* parent, std::string_view section, long& value, int maxLength,
                    long lowest, long highest);
    bool OkAllowed() const;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    // The typed number; false when empty, not a number or beyond a long's range.
    bool TypedValue(long& out) const;

    long& value_;
    int maxLength_;
    long lowest_;
    long highest_;
};

// A text: mode 1 echoes "*" (a password, held nowhere once the dialog ends), mode 2
// allows an empty answer; without `upperCase` the field takes lower case too.
class TextPromptDlgEx : public ABaseDialog {
  public:
    TextPromptDlgEx(vorla::win::Window* parent, std::string_view section, std::string& text, int maxLength,
                    int mode, bool upperCase, const char* autoInputKey = nullptr,
                    const char* autoInputText = nullptr, int autoInputType = 0);
    ~TextPromptDlgEx() override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    void Forget();

    std::string& text_;
    int maxLength_;
    int mode_;
    bool upperCase_;
    std::string autoInputKey_;
    std::string autoInputText_;
    int autoInputType_;
};

// A text in the caller's edit mode; OK while the field is not empty.
class TextPromptDlg : public ABaseDialog {
  public:
    TextPromptDlg(vorla::win::Window* parent, std::string_view section, std::string& text, int maxLength,
                  int editMode);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();

    std::string& text_;
    int maxLength_;
    int editMode_;
};

inline constexpr int kTwoTextTemplate = 3042;
inline constexpr int kTwoTextFirst = 6378;
inline constexpr int kTwoTextSecond = 6379;

// Two texts; a length of -1 shows that text read-only and gives it back unchanged, so two
// such fields make a confirmation.
class TwoFieldPromptDlg : public ABaseDialog {
  public:
    TwoFieldPromptDlg(vorla::win::Window* parent, std::string_view section, std::string& first,
                     int firstLength, std::string& second, int secondLength);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& first_;
    int firstLength_;
    std::string& second_;
    int secondLength_;
};

inline constexpr int kReturnPromptTemplate = 3048;
inline constexpr int kReturnPromptEdit = 6037;

// A text in a return edit, whose Enter confirms the dialog; OK while the field is not
// empty. The auto input is as the text prompt's.
class ReturnPromptDlg : public ABaseDialog {
  public:
    ReturnPromptDlg(vorla::win::Window* parent, std::string_view section, std::string& text,
                        int maxLength, const char* autoInputKey = nullptr,
                        const char* autoInputText = nullptr, int autoInputType = 0);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();

    std::string& text_;
    int maxLength_;
    std::string autoInputKey_;
    std::string autoInputText_;
    int autoInputType_;
};

inline constexpr int kUserIdTemplate = 3049;
inline constexpr int kUserIdEdit = 6401;
inline constexpr int kUserIdListButton = 6470;

// Opens the patron list for a library at a screen point (the list button's trailing edge)
// and writes the chosen patron id; returns 1 when one was chosen. Set by the program that
// has the list; without it the button does nothing.
using UserListRunner = std::function<int(vorla::win::Window* parent, const std::string& library, int x, int y,
                                         std::string& userId)>;
void SetUserListRunner(UserListRunner runner);

// A patron's identifier (barcode, id ...) checked with the server: OK sends the text
// without blanks and tabs for identification and returns the patron id found; a server
// error is shown and the dialog stays open.
class UserIdPromptDlg : public ABaseDialog {
  public:
    UserIdPromptDlg(vorla::win::Window* parent, std::string_view section, std::string_view library,
                    std::string& userId);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();

    std::string library_;
    std::string& userId_;
};

inline constexpr int kDatePromptTemplate = 3044;
inline constexpr int kDateTimePromptTemplate = 3045;
inline constexpr int kFloatPromptTemplate = 3139;
inline constexpr int kTextFloatPromptTemplate = 3047;
inline constexpr int kPromptDateEdit = 6401;
inline constexpr int kPromptTimeEdit = 6402;
inline constexpr int kPromptFloatEdit = 6401;
inline constexpr int kTextFloatText = 6889;
inline constexpr int kTextFloatNumber = 6891;

// A date, yyyymmdd as a number; OK takes what the edit shows.
class DatePromptDlg : public ABaseDialog {
  public:
    DatePromptDlg(vorla::win::Window* parent, std::string_view section, long& date);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    long& date_;
};

// A date (yyyymmdd) and a time of day (hhmm).
class DateTimePromptDlg : public ABaseDialog {
  public:
    DateTimePromptDlg(vorla::win::Window* parent, std::string_view section, long& date, long& time);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    long& date_;
    long& time_;
};

// A decimal number of the caller's length and decimals; with `editable` false the dialog
// only confirms the value shown. Any change enables OK.
class FloatPromptDlg : public ABaseDialog {
  public:
    FloatPromptDlg(vorla::win::Window* parent, std::string_view section, double& value, int length,
                   int decimals, bool editable);
    // An amount, read as typed (never through a binary fraction); more than 12 whole
    // digits is refused with a message.
    FloatPromptDlg(vorla::win::Window* parent, std::string_view section, vorla::Money& value, int length,
                   bool editable);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    double& value_;
    bool editable_;
    double unusedValue_ = 0;
    vorla::Money* money_ = nullptr;
};

// A text, starting empty, and a decimal number.
class TextFloatPromptDlg : public ABaseDialog {
  public:
    TextFloatPromptDlg(vorla::win::Window* parent, std::string_view section, std::string& text,
                       int textLength, double& value, int length, int decimals);
    // An amount, read as typed (never through a binary fraction); more than 12 whole
    // digits is refused with a message.
    TextFloatPromptDlg(vorla::win::Window* parent, std::string_view section, std::string& text,
                       int textLength, vorla::Money& value, int length);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& text_;
    int textLength_;
    double& value_;
    double unusedValue_ = 0;
    vorla::Money* money_ = nullptr;
};

int RunPromptDialog(vorla::win::Window* parent, std::string_view section, long& value, int maxLength,
                    long lowest, long highest);
int RunPromptDialogEx(vorla::win::Window* parent, std::string_view section, std::string& text, int maxLength,
                      int mode, bool upperCase);
int RunPromptDialogAutoInput(vorla::win::Window* parent, std::string_view section, std::string& text,
                             int maxLength, int mode, bool upperCase, const char* autoInputKey,
                             const char* autoInputText, int autoInputType);
int RunTextPromptDialog(vorla::win::Window* parent, std::string_view section, std::string& text,
                        int maxLength, int editMode);
int RunPromptDialog3042(vorla::win::Window* parent, std::string_view section, std::string& first,
                        int firstLength, std::string& second, int secondLength);
int RunPlainReturnPromptDialog(vorla::win::Window* parent, std::string_view section, std::string& text,
                               int maxLength);
int RunReturnPromptDialog(vorla::win::Window* parent, std::string_view section, std::string& text,
                          int maxLength, const char* autoInputKey, const char* autoInputText,
                          int autoInputType);
int RunDatePromptDialog(vorla::win::Window* parent, std::string_view section, long& date);
int RunDateTimePromptDialog(vorla::win::Window* parent, std::string_view section, long& date, long& time);
int RunNumberPromptDialog(vorla::win::Window* parent, std::string_view section, double& value, int length,
                          int decimals, bool editable);
// An amount with 2 decimals, as typed.
int RunNumberPromptDialog(vorla::win::Window* parent, std::string_view section, vorla::Money& value, int length,
                          bool editable);
int RunTextFloatPromptDialog(vorla::win::Window* parent, std::string_view section, std::string& text,
                             int textLength, double& value, int length, int decimals);
int RunTextMoneyPromptDialog(vorla::win::Window* parent, std::string_view section, std::string& text,
                             int textLength, vorla::Money& value, int length);
int RunUserIdPromptDialog(vorla::win::Window* parent, std::string_view section, std::string_view library,
                          std::string& userId);
