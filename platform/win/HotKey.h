#pragma once
// A hot-key field: the user presses a key combination and the field holds the key and
// its modifiers (hk bits) instead of typing text. It is an edit taken over from a
// template child; tests press keys into it (testing::PressKey) or set it directly.
// User-interface thread only.
#include <functional>
#include <string>

#include "platform/win/Controls.h"

namespace vorla::win {

namespace hk {
constexpr unsigned Shift = 1;
constexpr unsigned Control = 2;
constexpr unsigned Alt = 4;
}  // namespace hk

class HotKeyCtrl : public Edit {
  public:
    // Key 0 and no modifiers: empty.
    void SetHotKey(unsigned virtualKey, unsigned modifiers);
    unsigned Key() const { return key_; }
    unsigned Modifiers() const { return modifiers_; }
    bool IsEmpty() const { return key_ == 0 && modifiers_ == 0; }
    // Called after every change made by a key press.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    // The field's display text: "Ctrl+Shift+F5", "Alt+A".
    static std::string DisplayText(unsigned virtualKey, unsigned modifiers);

  protected:
    LResult WindowProc(const Message& message) override;

  private:
    unsigned key_ = 0;
    unsigned modifiers_ = 0;
    std::function<void()> onChange_;
};

}  // namespace vorla::win
