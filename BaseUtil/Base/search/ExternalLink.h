#pragma once
// Outside files and addresses of a record (EXTERNAL_LINK lines of the full view): the
// file type's program from vorlacom.ini [External] opens the target, after the file
// was downloaded when it lives on a server. No shell takes part: the command template
// is split into arguments once and the file to open goes into its argument whole.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Window.h"

// The link data of an EXTERNAL_LINK line (its text from position 13); a short text
// gives blanks.
struct ExternalLinkData {
    std::string server;    // characters 0-29, trailing blanks removed: where the file lives; empty for none
    std::string fileType;  // characters 30-32, trailing blanks removed
    std::string target;    // from character 33: a local path or address, or the server's name of the file
};
ExternalLinkData ParseExternalLinkData(std::string_view data);

// The [External] setting of a file type (default "B X "): binary transfer, and the
// command template from character 4, trailing blanks removed.
struct ExternalProgram {
    bool binary = true;
    std::string command;
};
ExternalProgram ReadExternalProgram(const std::string& fileType);

// Whether a target may be handed to a program: nothing that begins with "-" or holds a
// control character; an address ("scheme://...", "mailto:"; never "file:") or else an
// absolute path with no ".." part.
bool AcceptableExternalTarget(std::string_view target);

// The program and its arguments: the template split once into arguments, and the file
// to open put in place of "%s" inside its argument as one piece. Empty when the
// template is empty.
std::vector<std::string> BuildExternalCommand(std::string_view command, std::string_view file);

// The next free "rmt<n>.rmt" in `directory`, created empty, owner-only and exclusively
// (numbers taken by any file are skipped; the counter lives as long as the process and
// starts at 1). Empty when no file could be made.
std::string CreateRemoteFile(const std::string& directory);
// Starts the counter again at 1 (tests).
void ResetRemoteFileCounter();

// The confirmation dialog runner: edits the command template in place; 1 for OK.
using RunDialogRunner = std::function<int(vorla::win::Window* parent, std::string& command)>;
void SetRunDialogRunner(RunDialogRunner runner);
// The download of a server file into `localPath`; 1 for OK (defaults to the file
// transfer dialog).
using ExternalDownloadRunner =
    std::function<int(vorla::win::Window* parent, const std::string& server, const std::string& localPath,
                      const std::string& remotePath, bool binary)>;
void SetExternalDownloadRunner(ExternalDownloadRunner runner);

// Opens an EXTERNAL_LINK's target; with `noConfirmation` the run dialog is skipped
// whatever PopupRunQuery says. Answers the start result (32 and above: started), or 0
// when nothing was started (cancelled, refused, download failed).
int RunExternalLink(vorla::win::Window* parent, std::string_view linkData, bool noConfirmation);
