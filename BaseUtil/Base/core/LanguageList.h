#pragma once
// The interface languages of conv_lng.dat (code, writing direction, name; at
// most 10) and the one in use. One process-wide instance, created by the main
// frame; its current code goes into every request header and selects the
// text tables, its direction mirrors the layout of forms.
#include <array>
#include <string>

// A window's rectangle in screen coordinates.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class LanguageList {
public:
    static constexpr int kMaxLanguages = 10;

    LanguageList();
    virtual ~LanguageList() = default;

    // Reads conv_lng.dat (profile side, then installation side) and makes the
    // first language current. A file without languages, or no file, gives the
    // single language ENG, L, English.
    void Load();
    // 1 and makes the language current when the index is below the count; else 0.
    int SelectLanguage(int index);
    // y: the window's top; x: its right edge for "L", its left edge for "R".
    void GetTrailingEdge(const ScreenRect& window, int& x, int& y) const;

    const std::string& GetCurrentCode() const { return currentCode_; }
    const std::string& GetCurrentName() const { return currentName_; }
    char GetCurrentDirection() const { return currentDirection_; }
    int GetCurrentIndex() const { return currentIndex_; }
    int GetSelectedIndex() const { return selectedIndex_; }
    int GetCount() const { return count_; }
    const std::string& GetCode(int index) const;
    const std::string& GetName(int index) const;
    char GetDirection(int index) const;

private:
    void MakeCurrent(int index);

    std::string currentCode_;
    std::string currentName_;
    char currentDirection_ = 'L';
    std::array<std::string, kMaxLanguages> codes_;
    std::array<std::string, kMaxLanguages> names_;
    std::array<char, kMaxLanguages> directions_{};
    int currentIndex_ = 0;
    int selectedIndex_ = -1;
    int count_ = 0;
};

// The process-wide list, which the main frame creates and registers.
LanguageList* GetLanguageList();
// 'R' while the interface language reads right to left, else 'L' (also without a list).
char CurrentLanguageDirection();
void SetLanguageList(LanguageList* list);
