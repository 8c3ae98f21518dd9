#include "keyboard/KeyboardSettings.h"

#include <charconv>

#include "forms/fields/TextConversions.h"
#include "platform/profile/IniFile.h"
#include "platform/text/CodePages.h"

namespace vorla::keyboard {

namespace {

// The integer at the start of the text (after blanks); `fallback` when there is none.
int LeadingInteger(std::string_view text, int fallback) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : fallback;
}

int Bounded(int value, int low, int high, int fallback) {
    return value < low || value > high ? fallback : value;
}

}  // namespace

std::string KeyboardSettings::Read(const std::string& section, const char* key,
                                   const char* defaultValue) const {
    return vorla::platform::ReadProfileString(path_, section, key, defaultValue, 256);
}

void KeyboardSettings::ReadPosition(int& left, int& top) const {
    std::string value = Read("WindowLocation", "KeyboardWindowPosition", "0,0");
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    const std::size_t comma = value.find(',');
    left = LeadingInteger(std::string_view(value).substr(0, comma), 0);
    top = comma == std::string::npos ? 0 : LeadingInteger(std::string_view(value).substr(comma + 1), 0);
}

bool KeyboardSettings::Relocate() const {
    return Read("WindowLocation", "KeyboardWindowRelocate", "Y") == "Y";
}

void KeyboardSettings::WritePosition(int left, int top) const {
    vorla::platform::WriteProfileString(path_, "WindowLocation", "KeyboardWindowPosition",
                                        std::to_string(left) + "," + std::to_string(top));
}

std::string KeyboardSettings::Title() const {
    return Read("Main", "Title", "Keyboard");
}

int KeyboardSettings::NoTabs() const {
    const int n = LeadingInteger(Read("Tabs", "NoTabs", "1"), 1);
    return n < 1 ? 1 : n > kMaxTabs ? kMaxTabs : n;
}

std::string KeyboardSettings::Caption(int tab) const {
    const std::string bytes = Read("Tab" + std::to_string(tab), "Caption", "");
    // The captions are 8-bit text in the ANSI code page.
    auto wide = vorla::platform::CodePageToWide(vorla::platform::GetAnsiCodePage(), bytes);
    if (!wide)
        return bytes;
    return Utf8FromCString(*wide);
}

TabLayout KeyboardSettings::ReadTabLayout(int tab) const {
    const std::string section = "Tab" + std::to_string(tab);
    TabLayout layout;
    layout.columns = Bounded(LeadingInteger(Read(section, "NoCols", "7"), 0), 1, TabLayout::kMaxColumns,
                             TabLayout::kDefaultColumns);
    layout.buttonWidth = Bounded(LeadingInteger(Read(section, "BtnWidth", "40"), 0), 1,
                                 TabLayout::kMaxButtonSize, TabLayout::kDefaultWidth);
    layout.buttonHeight = Bounded(LeadingInteger(Read(section, "BtnHeight", "25"), 0), 1,
                                  TabLayout::kMaxButtonSize, TabLayout::kDefaultHeight);
    return layout;
}

}  // namespace vorla::keyboard
