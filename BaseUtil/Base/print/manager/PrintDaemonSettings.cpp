/*
 * Holds the print daemon's sleep time, library list and target list in memory and moves them to
 * and from the common settings. The side given to the constructor picks the path: the client's
 * load writes the cleaned sleep time and libraries back, the daemon's load writes nothing. Stored
 * text is split at commas, and each item passes through the same Add method that callers use, so
 * length limits and blank removal apply alike to stored and added names.
 */
#include "print/manager/PrintDaemonSettings.h"

#include <charconv>

#include "core/ClientSettings.h"

namespace {

// Whole values: 200 codes of 5 characters with their commas take 1199 characters, and a
// cut code would name another library.
constexpr int kListBuffer = 4096;

std::string ReadKey(std::string_view key, std::string_view defaultValue, int size) {
    std::string value;
    // An empty stored value counts as absent: the installation side (or the default) answers.
    ReadCommonSetting(PrintDaemonSettings::kSection, key, defaultValue, value, size, 1, 0);
    // A caller therefore gets an empty string only when its own default is empty, as for Targets.
    if (value.empty())
        value = std::string(defaultValue);
    return value;
}

// Cuts a comma-separated value into its items (an empty value is one empty item).
std::vector<std::string> SplitItems(const std::string& value) {
    // Empty items are kept: "A,,B" gives three items and "A," gives two, the last one empty.
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        items.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return items;
}

// With skipEmpty false, an empty item still takes its place between commas, so a library list of
// LIB01, an empty code and LIB02 is written as "LIB01,,LIB02".
std::string JoinItems(const std::vector<std::string>& items, bool skipEmpty) {
    std::string value;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (skipEmpty && items[i].empty())
            continue;
        value += items[i];
        if (i + 1 < items.size())
            value += ',';
    }
    return value;
}

}  // namespace

PrintDaemonSettings::PrintDaemonSettings(Side side) {
    // Constructing the client side already writes to the settings, because Load stores what it has
    // cleaned.
    if (side == Side::Client)
        Load();
    else
        Reload();
}

PrintDaemonSettings::~PrintDaemonSettings() = default;

void PrintDaemonSettings::Load() {
    ReadSleepTime();
    WriteSleepTime();
    ReadLibraries();
    WriteLibraries();
    ReadTargets(false);
}

void PrintDaemonSettings::Reload() {
    ReadSleepTime();
    ReadLibraries();
    ReadTargets(true);
}

std::string PrintDaemonSettings::RemoveBlanks(std::string_view text) {
    std::string out;
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            // A blank is only noted here and written before the next visible character, so leading
            // blanks (out still empty) and trailing ones (nothing follows) vanish. "  Main \t Desk
            // " becomes "Main Desk".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

void PrintDaemonSettings::ReadSleepTime() {
    // Only the first three characters count: a stored 1000 reads as 100.
    const std::string value = ReadKey("SleepTime", "30", 4);
    int seconds = 0;
    // std::from_chars does not skip leading blanks itself, so " 45" would fail without this step.
    const char* first = value.data();
    while (first < value.data() + value.size() && (*first == ' ' || *first == '\t')) ++first;
    auto [end, error] = std::from_chars(first, value.data() + value.size(), seconds);
    (void)end;
    // Text without a leading number becomes 0, which SetSleepTime turns into the default; "12x"
    // reads as 12.
    SetSleepTime(error == std::errc() ? seconds : 0);
}

int PrintDaemonSettings::WriteSleepTime() const {
    return WriteCommonSetting(kSection, "SleepTime", std::to_string(sleepTime_));
}

void PrintDaemonSettings::SetSleepTime(int seconds) {
    // A value out of range falls back to the default and is not moved to the nearest limit: 301
    // gives 30, not 300.
    sleepTime_ = seconds < 1 || seconds > kMaxSleepTime ? kDefaultSleepTime : seconds;
}

void PrintDaemonSettings::ReadLibraries() {
    libraries_.clear();
    for (const std::string& item : SplitItems(ReadKey("Libraries", kDefaultLibraries, kListBuffer)))
        AddLibrary(item);
}

int PrintDaemonSettings::WriteLibraries() const {
    return WriteCommonSetting(kSection, "Libraries", JoinItems(libraries_, false));
}

void PrintDaemonSettings::AddLibrary(std::string_view code) {
    if (static_cast<int>(libraries_.size()) >= kMaxLibraries)
        return;
    std::string cleaned = RemoveBlanks(code);
    // The width is tested after cleaning, so surrounding blanks don't count against a code. An
    // empty code passes and is held.
    if (cleaned.size() > kLibraryWidth)
        return;
    libraries_.push_back(std::move(cleaned));
}

int PrintDaemonSettings::HasLibrary(std::string_view code) const {
    // The comparison is exact and the argument is not cleaned, so callers pass the code in its
    // cleaned form.
    for (const std::string& held : libraries_)
        if (held == code)
            return 1;
    return 0;
}

void PrintDaemonSettings::ReadTargets(bool emptyGivesBlankTarget) {
    targets_.clear();
    const std::string value = ReadKey("Targets", "", kListBuffer);
    if (value.empty() && !emptyGivesBlankTarget)
        return;
    int read = 0;
    for (const std::string& item : SplitItems(value)) {
        // Counts the items read, including those AddTarget leaves out as too long, so a 31st item
        // is not considered even when earlier ones were dropped.
        if (read++ >= kMaxTargets)
            break;
        AddTarget(item);
    }
}

std::vector<std::string> PrintDaemonSettings::ReadKnownTargets() {
    std::string value;
    // At least one character: an absent or empty profile value leaves the installation's.
    ReadCommonSetting("General", "Targets", "", value, kListBuffer, 1, 0);
    std::vector<std::string> names;
    if (value.empty())
        return names;
    for (const std::string& item : SplitItems(value)) {
        // Here the names kept are counted, so a name that is too long doesn't use up one of the 30
        // places, unlike in ReadTargets.
        if (static_cast<int>(names.size()) >= kMaxTargets)
            break;
        std::string name = RemoveBlanks(item);
        if (name.size() <= kTargetWidth)
            names.push_back(std::move(name));
    }
    return names;
}

int PrintDaemonSettings::WriteTargets() const {
    // Blank targets are not written: a list with just the blank target is stored as an empty
    // value, which Reload reads as one blank target again.
    return WriteCommonSetting(kSection, "Targets", JoinItems(targets_, true));
}

void PrintDaemonSettings::AddTarget(std::string_view name) {
    if (static_cast<int>(targets_.size()) >= kMaxTargets)
        return;
    std::string cleaned = RemoveBlanks(name);
    if (cleaned.size() > kTargetWidth)
        return;
    targets_.push_back(std::move(cleaned));
}

int PrintDaemonSettings::HasTarget(std::string_view name) const {
    for (const std::string& held : targets_)
        if (held == name)
            return 1;
    return 0;
}
