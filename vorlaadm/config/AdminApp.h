#pragma once
// The administration client's application object: the common client start-up, the main
// frame, and the lists the administration tools share for the whole run (the
// applications of App_root.dat, the interface languages of Conv_lng.dat and, while the
// library sheet is open, the library table of library.ini). The tools reach the one
// instance through GetAdminApp(). User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "shell/ABaseApp.h"
#include "vorlaadm/config/AdminTableFile.h"

namespace vorla::win {
class Window;
}

namespace vorla::admin {

struct LibraryEntry {
    std::string name;
    std::string keyWord;
    std::string code;
    std::string address;
};

class AdminApp : public ABaseApp {
  public:
    AdminApp();
    ~AdminApp() override;

    int InitInstance() override;
    std::string RegisterProgram() override;
    int GetCommandBitmap(int commandId) override;

    // The lists, read at start-up (steps after the frame).
    int LoadApplicationList();
    void RemoveMissingApplications();
    int LoadLanguageList();
    // Writes Conv_lng.dat from the three language arrays; 1 on success, 0 after the message.
    int SaveLanguageList(const vorla::win::Window* parent);
    // The same without the entry at `leaveOut` (a language still being added, which is
    // neither checked nor written until it is committed).
    int SaveLanguageList(const vorla::win::Window* parent, std::size_t leaveOut);
    // Reads library.ini's bytes into the library table and the comment lines; 1 when the
    // table is not empty afterwards.
    int LoadLibraryTable(std::string_view bytes);
    // Full-window dragging is the user's system setting: the client leaves it alone.
    void TurnOffDragFullWindows() {}

    std::vector<LibraryEntry> libraryTable;
    std::vector<std::string> ApplicationNames;
    std::vector<std::string> ApplicationDescriptions;
    std::vector<std::string> LanguageNames;
    std::vector<std::string> LanguageCodes;
    std::vector<std::string> LanguageDirections;
    std::vector<std::string> LibraryCommentLines;
    int ProgramIcon = 100;
    std::string CurrentLanguage;
    int LibraryConfigEditable = 1;
    int TableViewMode = 1;
    int GridPlainDrawing = 0;
    // The table tools' name of the same flag: no current-cell frame in grids while set.
    int& CellFrameSuppressed = GridPlainDrawing;
    int DragFullWindowsTurnedOff = 0;

  private:
    // Conv_lng.dat as read: the language lines and the lines kept beside them.
    AdminTableFile languageFile_;
    std::vector<std::string> readCodes_, readDirections_, readNames_;
};

// The running administration application (null when none).
AdminApp* GetAdminApp();

// An App_root.dat name usable as a directory and file name: not empty, no separator,
// no "..", no control character.
bool IsUsableApplicationName(std::string_view name);
// The names of App_root.dat's bytes: the text before the first blank of each line that
// holds one, comment lines and unusable names skipped.
std::vector<std::string> ParseApplicationList(std::string_view bytes);

// What the administration client registers after the common start (its templates, its
// frame menu). Tests that build the frame in process register the same way.
void RegisterAdminProgram();

}  // namespace vorla::admin
