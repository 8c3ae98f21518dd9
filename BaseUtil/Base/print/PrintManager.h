#pragma once
// The print manager: the process-wide owner of the print settings, the print-jobs runner
// and the temporary files through which texts are shown and printed. The main frame
// creates it. So far it gives its numbered temporary files, which the browser panes
// write the texts they show to.
// User-interface thread only.
#include <string>

class PrintManager {
public:
    // Numbers run from 1 to this and then start again at 1.
    static constexpr int kMaxTempNumber = 1000000;

    // The next temporary file "~Vorla<n>.html" (or ".xml") in this user's private
    // temporary folder, created empty (owner only, exclusively: a name that is taken
    // is skipped, a link is never followed); n continues GuiSys.ini [Print]
    // TempFileCounter. False, with `path` empty, when no file could be created.
    static bool NewTempHtmlFileName(std::string& path);
    static bool NewTempXmlFileName(std::string& path);
};
