#pragma once
// The About box: the logo, the application's name, and the versions of the client
// (from the program file's version stamp) and of the server (service C0188).
// Registered as the client core's About runner by the application shell.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

class AboutDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 1000;
    explicit AboutDialog(vorla::win::Window* parent);
    const std::string& ClientVersion() const { return clientVersion_; }
    const std::string& ServerVersion() const { return serverVersion_; }

  protected:
    bool OnInitDialog() override;

  private:
    void LayOut();

    vorla::win::Window* owner_ = nullptr;
    std::string clientVersion_;
    std::string serverVersion_;
};

// Installs AboutDialog as the runner of RunAboutDialog.
void RegisterAboutDialog();

// A program file's version stamp (major, minor, build, private); false for a file
// without one.
struct ProductVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int privatePart = 0;
};
bool ReadProductVersion(const std::string& path, ProductVersion& version);
// The high word of the file's version (its major number); 0 for a file without a stamp.
int GetProductMajorVersion(const std::string& path);
// "5.1.2", or "5.1.2 (7)" with a private part.
std::string FormatClientVersion(const ProductVersion& version);
// The running program's file (empty when unknown).
std::string OwnProgramFile();
