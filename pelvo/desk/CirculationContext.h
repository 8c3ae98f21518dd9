#pragma once
// What the circulation desk works on: the working library and its linked libraries,
// the current patron, item and course, and the list forms' sort and filter choices
// (the program's GuiSys.ini, written back when the context goes). The context loads
// patron and item itself, so every form changes them the same way; a failed load
// shows the server's error and keeps what was there. One instance, created and
// deleted by the main frame, reached through GetCirculationContext().
// User-interface thread only.
#include <array>
#include <string>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla::pelvo {

class CirculationContext {
  public:
    static constexpr int kMaxLinked = 200;
    static constexpr std::size_t kLookupBarcode = 30;

    CirculationContext();
    virtual ~CirculationContext();
    CirculationContext(const CirculationContext&) = delete;
    CirculationContext& operator=(const CirculationContext&) = delete;

    bool HasLibrary() const { return !libraryCode.empty(); }
    bool HasCurrentPatron() const { return !patronId.empty(); }
    bool HasCurrentItem() const { return documentNumber != 0 && itemSequence != 0; }
    bool HasCourse() const { return !courseKey.empty(); }

    void ClearPatron();
    int LoadPatron(const win::Window* view, const std::string& library, const std::string& identifier, bool idOnly);
    void ClearItem();
    int LoadItemByBarcode(const win::Window* view, const std::string& library, const std::string& barcode,
                          bool copyList);
    int LoadItemByKey(const win::Window* view, const std::string& library, long documentNumber, long itemSequence);
    int SetCourse(const char* key, long number, const char* text1, const char* text2, const char* text3);
    void ClearCourse() { SetCourse(nullptr, 0, nullptr, nullptr, nullptr); }

    void ReadLostSetting();
    void LoadSortTypes();
    void SaveSortTypes() const;
    void LoadFilterType();
    void SaveFilterType() const;
    void LoadFilterNonActive();
    void SaveFilterNonActive() const;
    void SetLinkedLibraries(const std::vector<std::string>& codes);

    std::string libraryCode;
    std::array<std::string, kMaxLinked> linkedLibraries{};
    int linkedCount = 0;
    bool connected = false;
    bool manualReplacement = false;
    // The patron.
    std::string typedPatronId;
    std::string patronText1;
    std::string patronId;
    std::string patronTitle;
    std::string patronName;
    std::string patronDisplay;
    std::string pictureFile;
    std::string email;
    bool pictureReload = false;
    std::string patronFlag;
    long loanLine = -1, loanDocument = -1, loanSequence = -1;
    long renewalLine = -1, renewalDocument = -1, renewalSequence = -1;
    std::vector<std::string> renewalMessages;
    bool overridePermitted = false;
    // The item.
    std::string itemLibrary;
    std::string typedBarcode;
    std::string itemBarcode;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string itemTextA;
    std::string itemTextB;
    std::string itemDescription;
    long itemReplyNumber = 0;
    bool itemFlag = false;
    char itemFlagChar = ' ';
    // A request the item's hold list selects once, for the item it belongs to.
    long chosenRequest = -1;
    long chosenRequestDocument = 0;
    long chosenRequestItem = 0;
    std::string illReturnMark;
    // The list forms' choices.
    std::string itemSortType;
    std::string loanSortType;
    int itemFilterType = 1;
    bool holdFilterNonActive = false;
    // The course.
    std::string courseKey;
    long courseNumber = 0;
    std::array<std::string, 3> courseTexts{};
};

CirculationContext* GetCirculationContext();
void SetCirculationContext(CirculationContext* context);

}  // namespace vorla::pelvo
