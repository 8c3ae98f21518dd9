#include "core/LanguageList.h"

#include <optional>
#include <vector>

#include "core/ClientSettings.h"
#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"

namespace {

LanguageList* g_languageList = nullptr;
const std::string kEmpty;

constexpr size_t kMaxLine = 99;
constexpr int kMaxNameBytes = 50;

}  // namespace

LanguageList* GetLanguageList() { return g_languageList; }
void SetLanguageList(LanguageList* list) { g_languageList = list; }

LanguageList::LanguageList() {
    selectedIndex_ = -1;
    Load();
}

void LanguageList::Load() {
    for (int i = 0; i < kMaxLanguages; ++i) {
        codes_[i].clear();
        names_[i].clear();
        directions_[i] = 'L';
    }
    count_ = 0;

    std::string path;
    MakeProfileCommonPath(path, {"tab", "conv_lng.dat"});
    if (path.empty() || !vorla::platform::FileExists(path)) MakeCommonPath(path, {"tab", "conv_lng.dat"});
    std::optional<std::vector<std::string>> lines;
    if (!path.empty()) lines = vorla::platform::ReadTextLines(path);

    if (lines) {
        for (std::string line : *lines) {
            if (count_ >= kMaxLanguages) break;  // the list holds ten; later lines are ignored
            if (line.size() > kMaxLine) line.resize(kMaxLine);
            StripNewline(line);
            TrimTrailingBlanks(line);
            if (line.size() <= 6 || line[0] == '!') continue;
            codes_[count_] = CopyFieldTrimmed(line.c_str(), 3);
            directions_[count_] = line[4] == 'R' ? 'R' : 'L';
            std::string name = line.substr(6);
            char converted[kMaxNameBytes + 1] = "";
            CodePageToUtf8(0, 0, name.c_str(), -1, converted, sizeof converted);
            names_[count_] = converted;
            ++count_;
        }
    }
    // Without any language (no file or only comments) the list still offers
    // English, so the current code is never empty.
    if (count_ == 0) {
        codes_[0] = "ENG";
        names_[0] = "English";
        directions_[0] = 'L';
        count_ = 1;
    }
    MakeCurrent(0);
}

void LanguageList::MakeCurrent(int index) {
    currentIndex_ = index;
    currentCode_ = codes_[index];
    currentName_ = names_[index];
    currentDirection_ = directions_[index];
}

int LanguageList::SelectLanguage(int index) {
    if (index < 0 || index >= count_) return 0;
    MakeCurrent(index);
    selectedIndex_ = index;
    return 1;
}

void LanguageList::GetTrailingEdge(const ScreenRect& window, int& x, int& y) const {
    y = window.top;
    x = currentDirection_ == 'L' ? window.right : window.left;
}

const std::string& LanguageList::GetCode(int index) const {
    return (index >= 0 && index < count_) ? codes_[index] : kEmpty;
}

const std::string& LanguageList::GetName(int index) const {
    return (index >= 0 && index < count_) ? names_[index] : kEmpty;
}

char LanguageList::GetDirection(int index) const {
    return (index >= 0 && index < count_) ? directions_[index] : 'L';
}

char CurrentLanguageDirection() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
}
