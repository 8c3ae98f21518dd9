#pragma once
// Windows code pages by number, converted to and from UTF-16.
#include <optional>
#include <string>
#include <string_view>

namespace vorla::platform {

// The ANSI code page of the workstation: a process setting, default 1252.
int GetAnsiCodePage();
void SetAnsiCodePage(int codePage);

// The active keyboard layout (language id in the low 16 bits): a process
// setting, default 0x0409 (English, United States).
unsigned GetKeyboardLayout();
void SetKeyboardLayout(unsigned layout);

// Code page 0 stands for the ANSI code page. True when conversions know the page.
bool IsCodePageKnown(int codePage);

// True when the page's bytes 0x00-0x7F are the ASCII characters, with no shift state:
// a text of those bytes alone reads the same in UTF-16 or UTF-8. Page 0 is the ANSI page.
bool KeepsAscii(int codePage);

// Decodes bytes of the code page into UTF-16. A byte sequence the page does
// not define becomes U+FFFD. Nothing when the code page is unknown.
std::optional<std::u16string> CodePageToWide(int codePage, std::string_view bytes);

// Encodes UTF-16 in the code page. A character the page lacks becomes
// `defaultChar` ("?" when none is given) and sets *usedDefault. Nothing when
// the code page is unknown.
std::optional<std::string> WideToCodePage(int codePage, std::u16string_view text, const char* defaultChar = nullptr,
                                          bool* usedDefault = nullptr);

}  // namespace vorla::platform
