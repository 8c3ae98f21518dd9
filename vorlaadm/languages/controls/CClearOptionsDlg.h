#pragma once
// The number asked before the history or the log of a server table is cleared. The
// caller sets the number shown first and the kind ("History" or "Log"), which picks the
// title; it reads the number back as a decimal and decides what it means. Only digits
// can be typed. After Cancel the value is empty. User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

inline constexpr int kClearOptionsTemplate = 5004;

class CClearOptionsDlg : public ABaseDialog {
  public:
    static constexpr int kHow = 6240;
    static constexpr int kNumber = 6241;

    explicit CClearOptionsDlg(vorla::win::Window* parent = nullptr);

    void SetValue(std::string value) { value_ = std::move(value); }
    void SetKind(std::string kind) { kind_ = std::move(kind); }
    std::string GetValue() const { return value_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    std::string value_;
    std::string kind_;
};

// Registers the templates of the language tools' small windows (once).
void RegisterLanguageControlTemplates();

}  // namespace vorla::admin
