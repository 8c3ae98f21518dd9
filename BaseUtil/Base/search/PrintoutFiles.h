#pragma once
// The routines every printout-to-file of the search forms uses: choosing the target
// file, and appending a text or an XML printout to it. Paths are UTF-8 throughout.
// An append never changes the target in place: the merged file is built whole beside
// it and renamed over it, so any failure leaves the target byte for byte as it was.
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"

inline constexpr int kSaveFileOptionsTemplate = 4132;
inline constexpr int kPrintoutAppend = 15;
// The longest path a printout may be saved to, in characters.
inline constexpr std::size_t kMaxPrintoutPath = 259;
// The format number whose printouts are XML (records inside a collection element).
inline constexpr int kXmlPrintoutFormat = 4;

// A chosen printout file that exists: OK (1) replaces it, Append ends with 15, Cancel with 2.
class SaveFileOptionsDlg : public ABaseDialog {
  public:
    static constexpr int kMessage = 6054;
    static constexpr int kAppend = 6023;

    SaveFileOptionsDlg(vorla::win::Window* parent, std::string_view path);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id);

    std::string path_;
};

// -1 cancelled (or a path too long, which is refused with a message), 1 a new file,
// else the answer of SaveFileOptionsDlg: 1 replace, 15 append, 2 cancel.
int ChoosePrintoutFile(vorla::win::Window* parent, std::string& path, std::string_view library);
// 1 when the source was appended to the target or copied over an empty or missing one, else 0.
int AppendPrintoutFile(vorla::win::Window* parent, const std::string& target, const std::string& source,
                       int format);
int AppendXmlPrintoutFile(vorla::win::Window* parent, const std::string& target, const std::string& source);
