#pragma once
// The print manager: the one process-wide object through which every program prints.
// The main frame creates it with itself as owner and keeps it for the program's
// lifetime. It holds the print settings, the print set-up table of print.ini, the
// current printout parameters of a form, and the numbered temporary and history files;
// it takes a printout file from the server to the print-jobs runner section by section.
// User-interface thread only.
#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextTable.h"
#include "print/manager/PrintJobs.h"
#include "printtemp/PrintManagerTempNames.h"
#include "requests/PrintoutParams.h"

namespace vorla::win {
class Window;
}

class PrintStatusWindow;
class FlyingMessageWindow;

// One line of print.ini.
struct PrintSetupEntry {
    std::string formName;  // at most 40 characters
    int printId = 0;       // 0-99
    bool setup = false;
    int mailRule = 1;           // 0 print only, 1 mail only, 2 both
    std::string localFileName;  // at most 12 characters
    std::array<std::string, 10> targets;
};

// The current printout parameters of a form, whole; requests take the part they
// carry with `ToRequest`.
struct CurrentPrintoutParams {
    int printId = 0;
    std::array<std::string, 10> targetTexts;  // a "DEVICE-" target leaves its text empty
    std::array<std::string, 10> deviceNames;  // the printer of each target
    std::string localFileName;
    bool setup = false;
    int mailRule = 1;
    vorla::requests::PrintoutParams ToRequest() const;
};

// One line of saveas.ini.
struct SaveAsEntry {
    std::string formName;  // at most 30 characters
    std::string folder;    // at most 169 characters
};

// The numbered temporary files (PrintManagerTempNames) are the manager's own.
class PrintManager : public PrintManagerTempNames {
  public:
    static constexpr int kMaxMessageSeconds = 300;

    explicit PrintManager(vorla::win::Window* owner);
    ~PrintManager();
    PrintManager(const PrintManager&) = delete;
    PrintManager& operator=(const PrintManager&) = delete;

    // The print daemon's log: every message goes there instead of a box.
    void SetLogFile(std::ostream* log) { log_ = log; }
    std::ostream* GetLogFile() const { return log_; }
    vorla::win::Window* GetParentWindow() const { return owner_; }

    // The runner that takes finished pages; the manager does not own it.
    void SetJobRunner(PrintJobRunnerSeam* runner) { runner_ = runner; }
    PrintJobRunnerSeam* GetJobRunner() const { return runner_; }

    // --- Settings and the set-up table --------------------------------------------------
    int printConfig = PRINT_CONF_NORMAL;
    bool NewPrintType() const { return newPrintType_; }
    int PreviewLimit() const { return previewLimit_; }
    const std::string& TempDir() const { return tempDir_; }
    const std::vector<PrintSetupEntry>& SetupTable() const { return setupTable_; }
    const std::array<std::string, 10>& DeviceList() const { return deviceList_; }
    // Sets the print configuration by one of the four menu commands; false for others.
    bool OnPrintConfigCommand(int command);

    // 1 the form's entry, 2 the built-in "default" one, 0 none (message shown).
    int LoadPrintoutParams(std::string_view formName);
    const CurrentPrintoutParams& Params() const { return params_; }
    // For a caller that prints with its own mail rule and set-up flag.
    CurrentPrintoutParams& MutableParams() { return params_; }
    // The part of the current parameters that requests send.
    vorla::requests::PrintoutParams RequestParams() const { return params_.ToRequest(); }
    void AddPrintSetupEntry(std::string_view formName, std::string_view idText,
                            const std::array<std::string, 10>& targets, std::string_view localFileName,
                            std::string_view setupText, std::string_view mailText);
    // Reads one print.ini's lines into the table; false when it cannot be opened.
    bool LoadPrintSetupFile(const std::string& path);
    void LoadPrintSetupTable();
    void LoadSaveAsTable();
    const std::vector<SaveAsEntry>& SaveAsTable() const { return saveAsTable_; }

    // --- Files -------------------------------------------------------------------------------
    void NextBatchNumber(std::string& out);
    // Removes this user's ~Vorla files from the temporary folder when no other
    // program of the suite runs.
    void ClearTempDirIfAlone();
    // Removes print-history day folders older than [Print] SaveHistoryNumberOfDays.
    void PurgeHistory();
    // As PurgeHistory with a cut-off date "YYYYMMDD" (for tests and the daemon).
    void PurgeHistoryBefore(const std::string& cutoff);

    // --- Printout processing ---------------------------------------------------------------
    int PrintServerFile(const std::string& library, const std::string& serverFile, int flag);
    int ProcessPrintout(const std::string& library, const std::string& localFileName, int flag);
    int SplitPrintoutFile(const std::string& library, const std::string& localFileName);
    // Gives the cut section files their readable names; the number of EMPTY sections.
    int NameSectionFiles();
    int ProcessSection(const std::string& library, const std::string& sectionPath, const std::string& printer,
                       int config, int mailRule, const char* emailAddress, bool printSetup,
                       const char* filePath, const char* batchNumber);
    void ParseSectionHeader(const std::string& sectionPath, PrintJobDescriptor& job);
    int DerivePrintoutName(const std::string& sectionPath, std::string& name);
    int StripSectionHeaders(const std::string& sectionPath, std::string& tempPath);
    int PrintHtml(vorla::win::Window* owner, std::string& htmlPath, const char* plainPath,
                  const char* mailPath, const PrintJobDescriptor& job);
    int PrintPlainSection(const std::string& library, const std::string& sectionPath, PrintJobDescriptor job);
    int PrintHtmlSection(const std::string& library, const std::string& sectionPath, PrintJobDescriptor job);
    int ShowMessageSection(const std::string& library, const std::string& sectionPath,
                           PrintJobDescriptor job);
    // The section files of the printout being processed (names on disk).
    const std::vector<std::string>& SectionFiles() const { return sectionFiles_; }
    // Paths of the section files the last ProcessPrintout named, in order (for tests and
    // the history views).
    const std::vector<std::string>& LastSectionFiles() const { return lastSectionFiles_; }

    // Run state, read by the status window and the runner.
    bool cancel = false;
    bool mailFailed = false;
    int sectionCount = 1;
    int currentSection = 0;
    int nextPreviewConfirm = 0;
    bool bulk = false;

    // --- Conversions -------------------------------------------------------------------------
    struct FormHeader {
        std::string name, format, language;
    };
    int PrintXmlXslSection(const std::string& library, const std::string& sectionPath,
                           PrintJobDescriptor job);
    int PrintXmlToHtmlSection(const std::string& library, const std::string& sectionPath,
                              PrintJobDescriptor job);
    int ReadFormHeader(const std::string& path, FormHeader& header);
    int FindXslStylesheet(const std::string& library, const FormHeader& header, std::string& path);
    int FindHtmlTemplate(const std::string& library, const FormHeader& header, std::string& path);
    int FindMailStylesheet(const std::string& stylesheet, std::string& path);
    int MakePlainStylesheet(const std::string& stylesheet, std::string& path, int& created);
    int RunXslTransform(const std::string& stylesheet, const std::string& xml, const std::string& output);
    int ConvertToMailCharset(const std::string& input, const std::string& output);
    int PlainToHtml(const std::string& sectionPath, std::string& htmlPath);
    int ReadPlainFont(const std::string& sectionPath, int& size, std::string& face, std::string& charset);
    int ReadHtmlCharset(const std::string& sectionPath, std::string& charset);
    bool IsUtf8Section(const std::string& sectionPath);
    // The heap option of a Java run for an XML file of `bytes` ("" below 2 MiB).
    static std::string JavaHeapOption(unsigned long long bytes);
    static int EscapeXml(std::string& text);
    static void EscapeXmlInPlace(std::string& text);
    static void UnescapeXml(std::string& text);
    static void UnescapeXmlInPlace(std::string& text) { UnescapeXml(text); }

    // --- External commands -----------------------------------------------------------------
    int ExecuteSection(const std::string& library, const std::string& sectionPath, PrintJobDescriptor job);
    int RunLabelProgram(const std::string& sectionPath, const PrintJobDescriptor& job);
    static int DoubleAmpersandEntitiesInFile(const std::string& path);
    static void DoubleAmpersandEntities(std::string& text);
    // Shows the message of a start result below 32 with the command; nothing otherwise.
    void ShowWinExecError(int result, const std::string& command);

    // --- Status window -----------------------------------------------------------------------
    int CreateStatusWindow(PrintStatusWindow& window);
    // Called by the runner after each section (and by tests): lets waiting clicks land.
    void PumpStatusWindow();

    // --- Mail settings, mail login and mail sending -----------------------------------------
    // [Mail] of vorlacom.ini and the login of EMailPwd.dat, read once at construction.
    std::string mailServer;         // host, at most 100 characters
    std::string mailPort;           // text after the last colon of MailServer, at most 10
    std::string fromAddress;        // at most 100
    std::string mailerName;         // at most 100
    std::string mailHeaderCharset;  // always "utf-8"
    std::string mailCharset;        // always "utf-8"
    std::string mailUser;           // at most 100
    std::string mailPassword;       // at most 100; never logged or shown
    std::string authMethod;
    std::string sendMethod;         // [Mail] DefaultSendMethod, one character or empty
    std::string secureConnection;   // "NONE", "SSL" or "TLS"
    std::string mailCaFile;         // [Mail] CAFile: extra trusted roots (PEM)
    int mailTimeoutSeconds = 60;    // [Mail] Timeout
    void ReadMailSettings();
    void LoadMailLogin();
    bool IsMailConfigured() const { return !mailServer.empty() && !fromAddress.empty(); }
    // Sends one mail through the mail job table; true when the server took it. A failure
    // goes to the log file, or with `showFailure` to a message box.
    bool SendMail(const char* to, const char* subject, const char* bodyText, const char* bodyFile,
                  const char* attachments, const char* security, const char* from, const char* cc,
                  const char* bcc, const char* senderName, int showFailure);
    // Shows a mail error key, replies of the server through "SmtpReplyError".
    void ShowMailError(const std::string& key, std::ostream* log);

    // The history folder of today for a library (created).
    std::string HistoryFolder(const std::string& library) const;

  private:
    int Message(std::string_view key, std::string_view signature = {}, const vorla::MessageArgs& args = {});
    bool NewSectionFile(const std::string& library, std::FILE*& file);
    std::string ReadCounter(const char* key, const char* def);

    vorla::win::Window* owner_ = nullptr;
    std::ostream* log_ = nullptr;
    PrintJobRunnerSeam* runner_ = nullptr;
    bool newPrintType_ = true;
    char defaultSendMethod_ = 'H';  // [Mail] DefaultSendMethod, read at start-up
    int previewLimit_ = 5;
    std::string tempDir_;
    std::vector<PrintSetupEntry> setupTable_;
    CurrentPrintoutParams params_;
    std::array<std::string, 10> deviceList_;
    std::vector<SaveAsEntry> saveAsTable_;
    std::vector<std::string> sectionFiles_;
    std::vector<std::string> lastSectionFiles_;
    PrintStatusWindow* status_ = nullptr;
    // Flying messages still up; closed ones are dropped at the next message.
    std::vector<std::unique_ptr<FlyingMessageWindow>> flying_;

  public:
    const std::vector<std::unique_ptr<FlyingMessageWindow>>& FlyingMessages() const { return flying_; }
};

// The process-wide print manager (null before the main frame makes one).
PrintManager* GetPrintManager();
void SetPrintManager(PrintManager* manager);

// A name part that a printout gives (form name, format, language): usable only when
// non-empty and free of separators, "..", and control characters.
bool IsSafeNamePart(std::string_view part);
