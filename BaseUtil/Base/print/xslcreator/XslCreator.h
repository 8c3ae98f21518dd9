#pragma once
// The form-format editor: staff design how the printouts of one server form look, from a
// sample XML printout of the print history. Screen 0 holds the title, the signature, the
// address blocks and each section's kind; screens 1 to n one line list per section. The
// design becomes an XSL stylesheet, previewed through the server and installed there.
// User-interface thread only.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/AScreenDialog.h"
#include "print/xslcreator/XslLine.h"
#include "print/xslcreator/XslStylesheetWriter.h"

class AGridListCtrl;
class FloatEdit;
class FloatCombo;

class XslCreator : public AScreenDialog {
  public:
    static constexpr int kTemplate = 3127;
    static constexpr int kTitle = 6813, kSignatureBox = 6811, kSignature = 6812;
    static constexpr int kFirstKind = 6837, kFirstKindLabel = 6827, kFirstList = 6816;
    static constexpr int kSubLibBox = 6882, kPatronBox = 6883, kVendorBox = 6884, kTransferBox = 6886;
    static constexpr int kUp = 6848, kDown = 6849, kBold = 6851, kItalic = 6853, kUnderline = 6852;
    static constexpr int kInstall = 6861, kPreview = 522, kHelp = 9;
    static constexpr int kFloatEdit = 6457, kFloatCombo = 6456;

    XslCreator(vorla::win::Window* parent, std::string printoutPath, int sectionCount, bool subLibrary,
               bool patron, bool vendor, bool transfer, std::string library);
    ~XslCreator() override;

    void ShowScreen(int screen, bool focus, bool force) override;
    void OnPreview();
    void OnSaveFormat();
    void OnCancel() override;
    void OnOK() override {}

    // The design as the stylesheet writer reads it.
    XslDesign Design();
    // Writes the design's stylesheet to `path` (the server's form with its directive line
    // when asked); false when the file could not be written whole.
    bool WriteStylesheet(const std::string& path, bool serverForm) {
        return WriteStylesheetFile(path, Design(), serverForm);
    }
    XslSectionLines& Section(int k) { return sections_[static_cast<std::size_t>(k - 1)]; }
    AGridListCtrl* List(int k);
    const std::string& StylesheetPath() const { return stylesheetPath_; }
    int SectionCount() const { return sectionCount_; }
    void SetSectionKind(int k, const std::string& kind);
    // The grid shows the model again.
    void ShowLines(int k);
    // The handlers of the section lists, their kind combos, the move buttons and the
    // style boxes; k is the section (1 to 10).
    void OnSectionKindChange(int k);
    void OnLineChanged(int k, int item, bool checkChanged);
    void OnLineDoubleClick(int k, int item);
    void OnMoveUp();
    void OnMoveDown();
    void OnBold() { SetStyleOfSelected(0); }
    void OnItalic() { SetStyleOfSelected(1); }
    void OnUnderline() { SetStyleOfSelected(2); }
    // The drag messages of the current section's list.
    bool OnDragQuery(int item);
    bool OnDropQuery(int from, int to);
    void OnDrop(int from, int to);
    void UpdateLineButtons(int k);
    // Process-wide: the language of the last label-file fetch (tests start over).
    static void ForgetLabelLanguage();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;
    vorla::win::LResult WindowProc(const vorla::win::Message& message) override;

  private:
    bool Open();
    void LoadLabels();
    void OnLineBeginEdit(int k, int item, int column);
    void OnLineEndEdit(int k, int item, int column, const std::string* text);
    void OnSize();
    void SetStyleOfSelected(int which);
    void HideEditors();
    // The column widths of section k's list for its present width.
    void LayoutColumns(int k);
    void DropApostrophe(int id);
    bool Upload(const std::string& local, const std::string& remote);
    bool Checked(int id);
    void AnchorControls();

    std::string printoutPath_, stylesheetPath_, backupPath_, library_;
    bool backupMade_ = false;
    int sectionCount_;
    int askedSections_;
    bool hasAddress_;
    std::array<bool, 4> addressFlags_;
    std::vector<XslFieldLabel> labels_;
    std::array<XslSectionLines, 10> sections_;
    int currentSection_ = 0;
    bool listEvents_ = true;
    std::unique_ptr<FloatEdit> edit_;
    std::unique_ptr<FloatCombo> combo_;
    int editSection_ = 0;
};

// Column widths of a section's line list `width` pixels wide: three equal columns,
// or with the display column three of 0.3 of the width and the rest for it.
std::vector<int> XslColumnWidths(int columns, int width);
// [XslCreator] SplitColor or AddressColor as a colour.
vorla::win::Color XslColourSetting(const char* key, const char* fallback);

// Opens the editor for a printout of the print history (the history's XSLCreator button).
struct XslCreatorRequest;
void RunXslCreator(const XslCreatorRequest& request);
