#pragma once
// Two choices the cataloguer makes before a record opens: the library a
// record is duplicated into (`ConnectDialog`) and the local record file or
// template to open, copy or delete (`DirectoryListingDialog`, with a preview
// of the chosen file).
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"

class AListBox;

namespace vorla::catalog {

class ConnectDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5001;
    static constexpr int kList = 6053;
    static constexpr int kLine = 98;

    // An empty or blank code list offers the libraries of per_lib.ini.
    ConnectDialog(vorla::win::Window* parent, std::string& result, std::string_view codeList);
    AListBox& List();
    // The codes of a comma-separated list, each trimmed of blanks and tabs.
    static std::vector<std::string> SplitCodes(std::string_view codeList);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void AddLibrary(const std::string& code);
    void FixListState();
    std::string& result_;
    std::string codeList_;
};
int RunConnectDialog(vorla::win::Window* parent, std::string& result, std::string_view codeList);

class DirectoryListingDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5002;
    static constexpr int kFiles = 6009;
    static constexpr int kPreview = 6023;
    static constexpr int kEdit = 6000;
    static constexpr int kNew = 6016;
    static constexpr int kDelete = 6020;
    static constexpr int kLine = 98;

    // mode 0: local records; any other: templates of `library` (empty: the current
    // library), of which Edit makes a new local record, or with kChooseTemplate
    // hands back the template's full path where it lies (nothing is made).
    static constexpr int kChooseTemplate = 2;
    DirectoryListingDialog(vorla::win::Window* parent, std::string& result, int mode,
                           std::string_view library);
    AListBox& Files();
    AListBox& Preview();
    // Copies a record file into a new local record of `library`: DB and SYSID
    // lines first, the CAT lines dropped, every other line whole. The new
    // name, or empty after a message.
    static std::string MakeNewDocument(const vorla::win::Window* owner, const std::string& source,
                                       const std::string& library);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void ShowHelpTopic() override;
    // "TemplateListing" in template mode, else "DirectoryListing".
    std::string HelpTopic() const { return mode_ != 0 ? "TemplateListing" : "DirectoryListing"; }

  private:
    void FillFiles();
    void AddFile(const std::string& text, const std::string& key);
    void ShowPreview();
    void ErrorLine(std::string_view state);
    void OnEditButton();
    void OnNewButton();
    void OnDeleteButton();
    bool Usable(int id);
    std::string SelectedPath();

    std::string& result_;
    int mode_;
    std::string library_;
};
int RunDirectoryListingDialog(vorla::win::Window* parent, std::string& result, int mode,
                              std::string_view library);

}  // namespace vorla::catalog
