#pragma once
// The SBN request of a locate: built from the locate text that the server gives for the
// current record (key=(value) parts) and, for titles linked to an authority, the filter
// fragment of the SBN locate dialog. Each returns 1 when it built a request, 0 (buffers
// untouched) when a marker or value is missing, a value is not 1 to 98 bytes long, or the
// request or summary would not fit (2,000 bytes, and the buffer sizes given).
int BuildSbnLocateRequest(const char* locateText, char* request, int requestSize, char* summary, int summarySize);
int BuildSbnTitleLocate(const char* locateText, char* request, int requestSize, char* summary, int summarySize);
int BuildSbnTitleLinkLocate(const char* locateText, char* request, int requestSize, char* summary,
                            int summarySize);
int BuildSbnAuthorityLinkLocate(const char* locateText, char* request, int requestSize, char* summary,
                                int summarySize);
