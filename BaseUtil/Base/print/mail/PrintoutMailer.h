#pragma once
// The printout mailer: mails one printout section by its send method. The print-jobs
// runner calls it for the print methods mail and both.
//   P  the plain-text file as the text, nothing attached
//   B  the plain-text file as the text, the page attached
//   L  the page itself as the text (its .htm copy when the mail page ends in "mail")
//   H  (and any other) the localised letter MailHead.dat as the text, the page attached
// The page goes out as a copy named .htm, deleted afterwards.
// User-interface thread (or the print daemon's main thread) only.
#include <string>

#include "print/PrintManager.h"

// True when the mail was sent.
bool MailPrintout(PrintManager& manager, const std::string& mailHtmlPath, const std::string& plainPath,
                  const PrintJobDescriptor& job);
