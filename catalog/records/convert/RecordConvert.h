#pragma once
// The conversion page of the Record tab. RecordConvert takes an exchange file
// and a procedure of Convert.ini, converts it here (LOCAL) or on the library
// server (REMOTE: the file uploaded, converted by C0213, downloaded), lists the
// converted files of the output folder newest first and the documents of the
// selected one, and opens selected documents in the record editor.
// RecordConvertExpand below it shows one document's header and fields.
// Every output gets a name of its own (never one an earlier run took), and a
// run's findings stay beside it as "<output>.report".
// Settings: catalog.ini [ConvertFile] DefaultInputDir, DefaultOutputDir.
// User-interface thread only.
#include <string>
#include <vector>

#include "catalog/records/convert/FieldCharset.h"
#include "forms/ABaseFormView.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::catalog {

class EditorWorkspace;

// One line of Convert.ini: where the conversion runs, its type and selector.
struct ConvertProcedure {
    std::string location, type, selector, description;
    // Location, type and selector joined by commas, as the combo keeps it.
    std::string Code() const;
};
// The procedures of a Convert.ini text (empty lines and "!" comments skipped).
std::vector<ConvertProcedure> ParseConvertIni(std::string_view text);

class RecordConvert : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5016;
    static constexpr int kTabs = 6211;
    static constexpr int kInputGroup = 6076, kOutputGroup = 6077;
    static constexpr int kInputLabel = 6073, kProcedureLabel = 6075;
    static constexpr int kInputPath = 6078;
    static constexpr int kProcedures = 6072;
    static constexpr int kBrowse = 6071;
    static constexpr int kRun = 1;
    static constexpr int kFiles = 6074;
    static constexpr int kRemove = 6081;
    static constexpr int kEdit = 6068;
    static constexpr int kDocuments = 6069;
    static constexpr int kMaxEdited = 20;
    static constexpr std::size_t kMaxPath = 255;

    RecordConvert();
    ~RecordConvert() override;

    void SetWorkspace(EditorWorkspace* workspace) {
        if (workspace != nullptr)
            workspace_ = workspace;
    }
    void SetPageSet(TreePageSet* set) override;

    void OnInitialUpdate() override;
    void RefreshForm() override { RefreshFileList(); }
    void AddToResizer() override;

    void RunConversion();
    void BrowseInputFile();
    void EditDocuments();
    void RemoveFile();
    void ListDocuments();
    void UpdateSelection();
    void UpdateRunButton();
    void RefreshFileList();

    const std::string& InputDirectory() const { return inputDir_; }
    const std::string& OutputDirectory() const { return outputDir_; }
    const std::vector<ConvertProcedure>& Procedures() const { return procedures_; }
    // The converted files as listed (full paths), newest first.
    const std::vector<std::string>& FilePaths() const { return files_; }
    AListBox& FileList();
    AListBox& DocumentList();
    // The output of the last successful run.
    const std::string& LastOutput() const { return lastOutput_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnListKey(vorla::win::WParam wParam, vorla::win::LParam lParam);
    void ReadProcedures();
    // A new output file under the stamp name; empty when none could be made.
    std::string CreateOutputFile(const std::string& inputName);
    bool RunRemote(const std::string& library, const std::string& type, const std::string& inputPath,
                   const std::string& inputName, const std::string& outputPath);
    std::string SelectedFile() const;
    void ShowReport(const ConversionReport& report);

    EditorWorkspace* workspace_ = nullptr;
    std::string inputDir_, outputDir_;
    std::vector<ConvertProcedure> procedures_;
    std::vector<std::string> files_;
    std::string lastOutput_;
};

class RecordConvertExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5015;
    static constexpr int kTabs = 6215;
    static constexpr int kList = 6070;

    RecordConvertExpand();
    ~RecordConvertExpand() override;

    void SetWorkspace(EditorWorkspace* workspace) {
        if (workspace != nullptr)
            workspace_ = workspace;
    }
    void SetPageSet(TreePageSet* set) override;
    void AddToResizer() override;
    // Document n (from 1) of a converted file; an empty path clears the list.
    void ShowDocument(const std::string& path, int n);
    AListBox& List();

  private:
    EditorWorkspace* workspace_ = nullptr;
};

// The lines of document n (from 1) of a converted file's text, each whole,
// without its line end and trailing blanks.
std::vector<std::string> ConvertedDocumentLines(std::string_view text, int n);

// Registers the two views with the Record tab's page set.
void RegisterConvertViews();

}  // namespace vorla::catalog
