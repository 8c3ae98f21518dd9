#pragma once
// [Print] DefaultPrintConfig, the print configuration a program starts with. Read here
// once for every reader (the print manager and the list boxes' printouts), so that they
// agree on its value.

// 0 to 4 from exactly one character of vorlacom.ini's setting; any other value gives 0.
int ReadDefaultPrintConfig();
