#pragma once
// Context help: one compiled help file per program and a common one, each with
// a map file (<help file>.hh) that gives topic names their numeric ids. A topic
// is looked up in the program's help, then in the common help, and shown by the
// outside help viewer behind HelpViewer. UI thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The outside help viewer. Each call answers whether the viewer could do it.
class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    virtual bool ShowTopic(const std::string& helpFile, int topicId) = 0;
    virtual bool ShowContents(const std::string& helpFile) = 0;
    // Opens the help and its keyword index.
    virtual bool ShowIndex(const std::string& helpFile) = 0;
    virtual void CloseAll() = 0;
};

struct HelpHooks {
    // Null: no viewer is installed, so the topic asked for is shown by name.
    std::shared_ptr<HelpViewer> viewer;
    // Shows a message.dat message with one text argument (default: the text tables' box).
    std::function<void(std::string_view key, std::string_view argument)> showMessage;
    // Shows a topic name (F1 help switched off, or no viewer); default: a message box.
    std::function<void(std::string_view topic)> showTopicName;
};

void SetHelpHooks(HelpHooks hooks);

enum class HelpFileKind { Program, Common };

// The help file name of a program kind ("PelvoHlp.chm" ...); empty for kinds without help.
std::string HelpFileName(int programKind);
// Chooses the program's or the common help file of the current language (English
// when the language has none, the installation's English file at the last) and
// makes it the current help file.
void SetHelpFile(HelpFileKind which);
const std::string& CurrentHelpFile();
const std::string& CurrentHelpMapFile();

// The topic id of `topic` in a map file; -1 when the file cannot be read or lacks it.
int LookUpHelpTopic(std::string_view topic, const std::string& mapFile);

void ShowHelpTopic(std::string_view topic);
bool ShowHelpContents();
bool ShowHelpIndex();
void CloseHelp();

// F1 on a shell window: GuiSys.ini [Main] F1Help "Y" (the default) shows the
// window's topic; any other value shows the topic name, so names can be collected.
void OnWindowHelp(std::string_view topic);
