#pragma once
// The two small dialogs of the print-file page: JobMgrRenameFile renames a print
// file of the workstation, JobMgrRmtLclDialog names the workstation copy of a
// server print file. Both refuse a name that cannot be one file of the library's
// print folder ("IllegalFileName") before touching any file.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::jobmgr {

// Makes the page's templates known (once).
void RegisterJobMgrFileTemplates();

// The path of a print file of `library` on the workstation; false (and no path) when
// the library is no plain code or the name no plain file name.
bool LocalPrintFilePath(const std::string& library, const std::string& name, std::string& path);

class JobMgrRenameFile : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4030;
    static constexpr int kLibrary = 6821, kFrom = 6824, kTo = 6825, kOk = 6826;

    // `name` is the file's name; after OK it holds the new one.
    JobMgrRenameFile(vorla::win::Window* parent, const std::string& library, std::string& name);
    bool OnInitDialog() override;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    void OnRename();

    std::string library_;
    std::string& name_;
};

class JobMgrRmtLclDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4020;
    static constexpr int kRemote = 6738, kLocal = 7185, kOk = 6654;

    // `localName` empty: the server name is proposed. After OK it holds the chosen name.
    JobMgrRmtLclDialog(vorla::win::Window* parent, const std::string& library, const std::string& remoteName,
                       std::string& localName);
    bool OnInitDialog() override;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    void OnAccept();

    std::string library_;
    std::string remoteName_;
    std::string& localName_;
};

}  // namespace vorla::jobmgr
