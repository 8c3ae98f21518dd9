#pragma once
// What the print manager knows of one printout section, and the narrow door
// through which it hands a finished HTML page on: the print-jobs runner previews,
// prints, saves or mails it; the HTML dialog shows it.
#include <string>

namespace vorla::win {
class Window;
}

enum PrintType {
    PRINT_TYPE_PLAIN = 0,
    PRINT_TYPE_XML_TO_HTML = 1,
    PRINT_TYPE_EXECUTE = 2,
    PRINT_TYPE_HTML = 3,
    PRINT_TYPE_XML_XSL = 4,
    PRINT_TYPE_MESSAGE = 5,
    PRINT_TYPE_EMPTY = 6,
};

enum PrintMethod {
    PRINT_METHOD_PRINT = 0,
    PRINT_METHOD_MAIL = 1,
    PRINT_METHOD_BOTH = 2,
    PRINT_METHOD_PREVIEW = 3,
    PRINT_METHOD_SAVEAS = 4,
    PRINT_METHOD_EDIT = 5,
    PRINT_METHOD_BROWSE = 6,
};

enum PrintConfig {
    PRINT_CONF_NORMAL = 0,
    PRINT_CONF_VIEW = 1,
    PRINT_CONF_RAW_XML = 2,
    PRINT_CONF_BROWSE_XML = 3,
    PRINT_CONF_BROWSE_HTML = 4,
};

// The menu commands that set the print configuration (0 to 3).
inline constexpr int kPrintConfNormalCommand = 33854;
inline constexpr int kPrintConfViewCommand = 33855;
inline constexpr int kPrintConfRawXmlCommand = 33856;
inline constexpr int kPrintConfBrowseXmlCommand = 33857;

// One section, passed by value. Texts keep the widths of the stored record, less
// the terminator, as their bounds.
struct PrintJobDescriptor {
    static constexpr std::size_t kCommandSize = 99;
    static constexpr std::size_t kAddressSize = 99;
    static constexpr std::size_t kPrinterSize = 254;
    static constexpr std::size_t kSubjectSize = 254;
    static constexpr std::size_t kMessageSize = 256;
    static constexpr std::size_t kPathSize = 259;
    static constexpr std::size_t kBatchSize = 9;

    int printType = PRINT_TYPE_PLAIN;
    std::string command;
    int printMethod = PRINT_METHOD_PRINT;
    std::string emailAddress;
    std::string printer;
    bool printSetup = false;
    std::string subject;
    std::string message;
    int messageSeconds = 0;
    char sendMethod = ' ';
    std::string filePath;
    std::string batchNumber;
};

// The print-jobs runner and the HTML dialog as the print manager uses them. The
// printing programs install the real ones; until then (and in tests) a recorder.
class PrintJobRunnerSeam {
  public:
    virtual ~PrintJobRunnerSeam() = default;
    // Previews, prints, saves or mails the page by the descriptor's method; 0 failed.
    virtual int PrintByMethod(const std::string& htmlPath, const std::string& plainPath,
                              const std::string& mailHtmlPath, const PrintJobDescriptor& job) = 0;
    // Shows a file in the modal HTML dialog.
    virtual void ShowInBrowserDialog(vorla::win::Window* owner, const std::string& path) = 0;
    // Starts the print-jobs thread for a batch after a bulk printout.
    virtual void StartThread(const std::string& text, bool printSetup, const std::string& batchNumber) = 0;
};
