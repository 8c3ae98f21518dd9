#pragma once
// Three dialogs that let staff pick one thing and hand its key back: an order by an
// entry of an acquisitions index (OrderNumberDialog), a prediction pattern of a
// subscription or of the library (GetPatternLinkDialog) and a pattern template
// (GetPatternTemplateDialog). The pattern dialogs ask the server while they are made
// and may finish unshown: their construction status is 0 (show the dialog), 100 (one
// entry, already taken) or the failed request's status (its error already shown).
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

namespace vorla::murek {

struct OrderSearchBlock;

class OrderNumberDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5011;
    static constexpr int kIndexType = 6609, kIndexText = 6535, kIndexList = 6551;

    // `hideIndexList`: no button for the order index; `cancelIsCancel` 0: the Cancel
    // button reads "Ignore".
    OrderNumberDialog(vorla::win::Window* parent, const std::string& library, long* documentNumber,
                      long* orderSequence, bool hideIndexList, int cancelIsCancel);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    void OpenIndexList(const OrderSearchBlock* block);
    void UpdateOk();

    std::string library_;
    long* documentNumber_;
    long* orderSequence_;
    bool hideIndexList_;
    int cancelIsCancel_;
};

// A pattern line: its code (5) and its number (9 digits).
struct PatternChoice {
    std::string code;
    long number = 0;
};
PatternChoice ParsePatternChoice(std::string_view line);

class GetPatternLinkDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5110;
    static constexpr int kList = 6583;
    static constexpr int kShow = 0, kTaken = 100;

    // The patterns of a subscription.
    GetPatternLinkDialog(vorla::win::Window* parent, const std::string& library, long subscriptionDocument,
                         long firstSubscription, long secondSubscription, bool check, std::string* code,
                         long* number, int* status);
    // The patterns of the library.
    GetPatternLinkDialog(vorla::win::Window* parent, const std::string& library, long subscriptionDocument,
                         bool check, std::string* code, long* number, int* status);

    AListBox& List();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    void Register();
    void Take(bool check, bool library);

    std::string* code_;
    long* number_;
    int* status_;
    std::vector<std::string> lines_;
    long position_ = 0;
};

// A template file line: the code (5), a 4-digit length and that many characters of
// text; a length that runs past the line gives an empty text.
struct TemplateChoice {
    std::string code;
    std::string text;
};
TemplateChoice ParseTemplateChoice(std::string_view line);

class GetPatternTemplateDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5117;
    static constexpr int kGroups = 7031, kFiles = 7033, kSeparator = 98;

    // `kind` 0 captions ("CAPT"), 1 levels ("LVLX").
    GetPatternTemplateDialog(vorla::win::Window* parent, const std::string& library, int kind, std::string* code,
                             std::string* text, int* status);

    AListBox& Groups();
    AListBox& Files();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    void OnGroupChanged();
    void OnFileChanged();

    std::string library_;
    std::string kind_;
    std::string* code_;
    std::string* text_;
    int* status_;
    std::vector<std::string> groups_;
    TemplateChoice chosen_;
};

}  // namespace vorla::murek
