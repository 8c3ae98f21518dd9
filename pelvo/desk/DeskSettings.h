#pragma once
// The desk settings of the circulation client: the loan and return desk options
// (the program's GuiSys.ini, written back by the two options dialogs), the two desk
// logs sized by pelvo.ini, the last patron of each desk and the sounds of desk events
// ([ErrorAction] of pelvo.ini, read once per event and program run). One instance,
// created and deleted by the main frame, reached through GetDeskSettings().
// User-interface thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pelvo/desk/DeskLogs.h"

namespace vorla::pelvo {

struct SoundSlot {
    static constexpr std::size_t kMaxName = 50;
    static constexpr std::size_t kMaxPath = 100;
    static constexpr std::size_t kMaxEvent = 33;
    static constexpr std::size_t kMaxValue = 200;
    int kind = 0;  // 0 system sound, 1 named sound, 2 sound file
    bool enabled = false;
    std::string soundName;
    std::string soundPath;
    std::string eventName;
};

class DeskSettings {
  public:
    static constexpr int kSoundSlots = 100;
    static constexpr int kDefaultLogSize = 400;
    static constexpr int kMaxLogSize = 5000;
    static constexpr int kDefaultOverrideMinutes = 5;

    DeskSettings();
    virtual ~DeskSettings();
    DeskSettings(const DeskSettings&) = delete;
    DeskSettings& operator=(const DeskSettings&) = delete;

    void LoadLoanOptions();
    void LoadReturnOptions();
    void SaveLoanOptions() const;
    void SaveReturnOptions() const;

    int ReloadLoanLog();
    int ReloadReturnLog();
    int SaveLoanLog() const;
    int SaveReturnLog() const;
    // <profile>/pelvo/files/<library>/<name>.
    static std::string LogFilePath(const char* name);

    void SetLastLoanPatron(const char* patronId, const char* library);
    void SetLastReturnPatron(const char* patronId, const char* library);

    // Plays the event's sound; what the sound call answered, 0 when nothing played.
    int PlayEventSound(std::string_view eventName);
    // Fills the slot from an [ErrorAction] value "Y,<S|R|F>,<name>". A value whose
    // parts do not fit the slot, or whose file part is not a plain file name, leaves
    // the slot disabled.
    static void ParseSoundSetting(std::string_view value, SoundSlot& slot);
    // Where sounds go (tests record them); by default the platform plays them.
    using SoundPlayer = std::function<int(const SoundSlot&)>;
    static void SetSoundPlayer(SoundPlayer player);

    // Loan desk options.
    bool autoReturnLetter = false;
    bool loanCirculationNote = false;
    bool wantOnHoldMessage = false;
    bool wantRequestedMessage = false;
    bool userVerification = false;
    bool loanProcessStatus = false;
    bool overrideAsDefault = false;
    int loanReceiptMode = 0;
    std::string lowerBoundary;
    std::string upperBoundary;
    std::string lastLoanPatronId;
    std::string lastLoanLibrary;
    // Return desk options.
    bool returnCirculationNote = false;
    bool returnReceipt = false;
    bool transferReceipt = false;
    bool photocopySlip = false;
    bool showHoldList = false;
    int lateReturnMessageMode = 0;
    bool showLoanMessage = false;
    bool showRecallMessage = false;
    bool returnProcessStatus = false;
    bool interlibraryLoanReturn = true;
    bool returnLoanNote = false;
    int dateOverrideSeconds = kDefaultOverrideMinutes * 60;
    std::string dateOverrideText;
    bool lateReturnPending = false;
    std::string lastReturnPatronId;
    std::string lastReturnLibrary;
    std::string lastReturnPicture;
    bool lastReturnPictureReload = false;
    int datesState = 0;

    LoanLog& Loans() { return *loanLog_; }
    ReturnLog& Returns() { return *returnLog_; }
    int SoundSlotCount() const { return soundCount_; }
    const SoundSlot& Slot(int n) const { return slots_[static_cast<std::size_t>(n)]; }

    // The capacity a LogSize value gives.
    static int LogSizeOf(std::string_view value);
    // The seconds a DateOverrideActive value gives.
    static int OverrideSecondsOf(std::string_view value);

  private:
    std::unique_ptr<ReturnLog> returnLog_;
    std::unique_ptr<LoanLog> loanLog_;
    int soundCount_ = 0;
    std::array<SoundSlot, kSoundSlots> slots_{};
};

DeskSettings* GetDeskSettings();
void SetDeskSettings(DeskSettings* settings);

// "Y"/"N" tests of the settings: the first character, or the whole value.
bool FirstCharYes(std::string_view value);
bool WholeYes(std::string_view value);

}  // namespace vorla::pelvo
