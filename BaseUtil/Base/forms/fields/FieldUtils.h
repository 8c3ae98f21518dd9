#pragma once
// Fixed-width fields of service records and data files: moving values between
// unterminated fields and terminated strings, and small in-place clean-ups.
// A "blank" is a space or a tab. Destinations are sized by the caller; null
// pointers give what each function states.
#include <string>
#include <string_view>

// --- Writing into fields (no terminator unless the name ends in Z) ---

// "L"/"l": the first min(width, sourceLength) characters at the start, the
// rest filled. "R"/"r": the source at the right end, only its last width
// characters when longer; the free left part filled. Other alignments write nothing.
void PadField(char alignment, char fill, char* destination, const char* source, int width, int sourceLength);
void PutFieldLeft(char* destination, const char* source, int width);
void PutFieldLeft(char* destination, std::string_view source, int width);
void PutFieldLeftN(char* destination, const char* source, int width, int sourceLength);
// Right-aligned, zero-filled decimal; leading digits are lost when too wide
// (-12 in width 5 gives 00-12).
void PutNumberRight(int value, char* destination, int width);
void PutNumberRightZ(int value, char* destination, int width);
void PutLongRight(long value, char* destination, int width);
void PutLongRightZ(long value, char* destination, int width);

// --- Reading from fields ---

// Copies width characters, terminates after them and removes trailing
// blanks; the destination holds width + 1 bytes.
void CopyFieldTrimmed(char* destination, const char* field, int width);
std::string CopyFieldTrimmed(const char* field, int width);
// The field read as the C library reads numbers: leading white space skipped,
// reading stops at the first other character, no digits give 0; a null field
// gives 0. At most `width` characters are read.
int FieldToInt(const char* field, int width);
long FieldToLong(const char* field, int width);
double FieldToDouble(const char* field, int width);

// --- Changing strings in place ---

void StripNewline(char* text);  // one trailing line feed
void StripNewline(std::string& text);
void RemoveCrLfPairs(char* text);
void RemoveCrLfPairs(std::string& text);
void InsertText(char* text, int position, const char* insert);  // the buffer must hold the result
// Removes count characters at position within a field of width, moving the
// rest left and blank-filling the end; a position at or past the width, or a
// count below 1, changes nothing.
void DeleteInField(char* field, int position, int count, int width);
void DeleteChars(char* text, int position, int count);
void TrimTrailingBlanks(char* text);
void TrimTrailingBlanks(std::string& text);
void TrimLeadingBlanks(char* text);
void TrimLeadingBlanks(std::string& text);
// Drops leading blanks, turns inner runs into one space, drops a trailing
// blank; spaces fill the freed end of the range. Returns the new length.
int CollapseBlanksN(char* buffer, int length);
int CollapseBlanks(char* text);
int CollapseBlanks(std::string& text);
void ReverseText(char* text);
void ReverseTextN(char* buffer, int length);
// One space per character, a tab as many as reach the next multiple of tabWidth.
void BlankImageWithTabs(const char* text, char* destination, int tabWidth);

// --- Tests ---

int IsBlank(const char* text);
int IsBlankN(const char* buffer, int length);
int IsBlankWide(const char16_t* text);  // space, tab, LF, CR, VT, FF
int ContainsWhitespace(const char* text);

// --- Numbers ---

int RoundToInteger(float value);

// --- Files and folders ---

int CopyFileBinary(const char* sourcePath, const char* targetPath);
int RemoveDirectoryTree(const char* path);

// --- XML text ---

void XmlEscape(const char* text, std::string& out);
void XmlEscapeToBuffer(const char* source, char* destination, int size);

void NoOperation(const char* text);

// Names under which the client core knows some of these.
inline int RemoveBlanks(char* text) { return CollapseBlanks(text); }
