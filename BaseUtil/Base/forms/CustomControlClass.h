#pragma once
// The window class "Custom" that dialog templates and `CustomControl` create windows
// of: every program registers it once at start-up (the application's InitClient, as
// its last step) and unregisters it at exit (ExitInstance).
#include <string_view>

#include "forms/ABaseFormDlg.h"

// Fills a class record: double clicks, horizontal redraw, global; the standard icon,
// the arrow cursor and the menu colour as background; the default procedure.
void FillWindowClass(WindowClassRecord& record, std::string_view className);
// Fills and registers a class of plain windows; its atom, 0 when the name is taken.
int RegisterPlainWindowClass(std::string_view className);
// Registers and unregisters "Custom"; a second registration fails quietly.
int RegisterCustomControlClass();
bool UnregisterCustomControlClass();
