#pragma once
// The patron tree's reading-room page: the current patron's items routed to a
// reading room of one sub-library, moved between the reading room and the shelf one
// by one, as a selection or all at once (C0451), opened at the item desk, and the
// reading-room slip printed (C0429 "RR-PRINT"). The sub-library is kept in GuiSys.ini.
// Reroute sends the selected items to another sub-library's reading room through the
// dialog the holds library sets (disabled without it).
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"

class AListBox;

namespace vorla::pelvo {

// The start of a reading-room list line (after the list's format prefix).
struct ReadingRoomLine {
    long documentNumber = 0;
    long itemSequence = 0;
    std::string barcode;  // trailing blanks removed
    std::string key;      // the first 15 characters as they stand
    // False for a line too short for its key or with a key that is not digits.
    static bool Parse(const std::string& text, ReadingRoomLine& line);
};

// The reroute dialog for the keys of the selected reading-room items: 1 when it ended
// with OK (the list is then read again).
using ReadingRoomRerouteRunner =
    std::function<int(vorla::win::Window* parent, const std::vector<std::string>& itemKeys)>;
void SetReadingRoomRerouteRunner(ReadingRoomRerouteRunner runner);

class UserReadRoom : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5102;
    static constexpr int kTabs = 7405, kSubLibrary = 7288, kJump = 7297, kGo = 7291, kList = 7290;
    static constexpr int kToShelf = 7298, kToReadingRoom = 7292, kItem = 7293, kPrint = 7294, kReroute = 7295;

    UserReadRoom();

    void RefreshForm() override;
    void LoadList(bool keepSelection);
    void ClearForm();
    void UpdateButtons();
    void SelectLine(int index);
    void DeselectAll();

    void OnSubLibraryChanged();
    void OnJumpTextChanged();
    void OnGo();
    void OnToShelf() { Move(false); }
    void OnToReadingRoom() { Move(true); }
    void OnItem();
    void OnPrint();
    void OnReroute();

    const std::string& SubLibrary() const { return subLibrary_; }
    AListBox& List();

    void SetPageSet(TreePageSet* pages) override;
    void OnPageShown(int) override { RefreshForm(); }
    void OnInitialUpdate() override;
    void AddToResizer() override;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void Move(bool toReadingRoom);
    bool Usable(int id);
    // The one selected line, parsed; false otherwise.
    bool SelectedLine(ReadingRoomLine& line);

    std::vector<int> selection_;
    std::string subLibrary_;
    std::string listLibrary_;
};

// Registers the page's view maker ("UserReadRoom").
void RegisterReadingRoomView();

}  // namespace vorla::pelvo
