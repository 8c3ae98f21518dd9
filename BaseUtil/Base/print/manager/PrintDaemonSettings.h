#pragma once
// The print daemon's settings: its polling interval, the libraries and the print
// targets it serves, kept in vorlacom.ini [PrintDaemon]. The clients' job manager
// loads them with Load, which stores the cleaned sleep time and library list back;
// the daemon loads them with Reload, which writes nothing.
//
// Items of both lists are cleaned with RemoveBlanks (blanks and tabs at both ends
// go, inner runs become one blank), on both sides, so that the job manager and the
// daemon name a target such as "Main Desk" alike. An item longer than its slot (5
// characters for a library, 10 for a target) is left out rather than cut, since a
// cut name would name another library or target. User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

class PrintDaemonSettings {
  public:
    static constexpr int kMaxLibraries = 200;
    static constexpr std::size_t kLibraryWidth = 5;
    static constexpr int kMaxTargets = 30;
    static constexpr std::size_t kTargetWidth = 10;
    static constexpr int kDefaultSleepTime = 30;
    static constexpr int kMaxSleepTime = 300;
    static constexpr std::string_view kSection = "PrintDaemon";
    static constexpr std::string_view kDefaultLibraries = "LIB01";

    // Which side loads the settings at construction.
    enum class Side { Client, Daemon };

    explicit PrintDaemonSettings(Side side = Side::Client);
    virtual ~PrintDaemonSettings();

    // The clients' load: read the sleep time, write it, read the libraries, write
    // them, read the targets.
    void Load();
    // The daemon's load: sleep time, libraries, targets; nothing written. An empty
    // Targets value gives one empty target (the daemon then asks for the blank target).
    void Reload();

    void ReadSleepTime();
    int WriteSleepTime() const;
    // Values below 1 or above 300 store 30.
    void SetSleepTime(int seconds);
    int SleepTime() const { return sleepTime_; }

    void ReadLibraries();
    int WriteLibraries() const;
    void ClearLibraries() { libraries_.clear(); }
    // Ignored when 200 codes are held or the cleaned code is longer than 5 characters.
    void AddLibrary(std::string_view code);
    int HasLibrary(std::string_view code) const;
    const std::vector<std::string>& Libraries() const { return libraries_; }
    int LibraryCount() const { return static_cast<int>(libraries_.size()); }

    // `emptyGivesBlankTarget`: the daemon's reading, where an empty value is one blank target.
    void ReadTargets(bool emptyGivesBlankTarget = false);
    int WriteTargets() const;
    void ClearTargets() { targets_.clear(); }
    // Ignored when 30 names are held or the cleaned name is longer than 10 characters.
    void AddTarget(std::string_view name);
    int HasTarget(std::string_view name) const;
    const std::vector<std::string>& Targets() const { return targets_; }
    int TargetCount() const { return static_cast<int>(targets_.size()); }

    // The installation's known print targets, [General] Targets: at most 30 cleaned
    // names, a name longer than a target slot left out; empty for an empty value.
    static std::vector<std::string> ReadKnownTargets();

    // Blanks and tabs at both ends removed, inner runs made one blank.
    static std::string RemoveBlanks(std::string_view text);

  private:
    int sleepTime_ = kDefaultSleepTime;
    std::vector<std::string> libraries_;
    std::vector<std::string> targets_;
};
