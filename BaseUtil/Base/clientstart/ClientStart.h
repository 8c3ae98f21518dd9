#pragma once
// The start every client program shares. Its main hands the application object to
// RunClientProgram, which first registers what the common libraries offer every
// client, then runs the application; once the client environment is up (InitClient),
// the application's own hook (ABaseApp::RegisterProgram) makes the program's own
// registrations and may end the start with a message.
//
// The common registrations need the search, service, union-catalogue and pick-list
// libraries, which all stand above the shell, so they live in this small library
// above them all (base_clientstart) rather than in the shell.
// User-interface thread only.
class ABaseApp;

// What every client registers at start: the shared pick lists' runners (the patron
// and staff user list, server texts in the text display, the vendor list's record
// sub-libraries, the permission trees' Find), the service dialog and the services
// history, the union-catalogue search and locate dialogs, and the search tab's page
// set with its formats and heading-correction dialogs.
void RegisterCommonStart();

// A client program's main: RegisterCommonStart, then the application's run; its
// exit code.
int RunClientProgram(ABaseApp& app, int argc, char** argv);
