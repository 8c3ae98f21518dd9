#pragma once
// Logical-to-visual reordering of mixed-direction text for a left-to-right
// display. The library is loaded at run time by name; LogicalToVisual is
// exported with C linkage.

#if defined(__GNUC__)
#define BIDORRA_API extern "C" __attribute__((visibility("default")))
#else
#define BIDORRA_API extern "C"
#endif

// logical: 0-terminated text; the markers "{RLM}" "{LRM}" "{RLO}" "{LRO}"
//   "{RLE}" "{LRE}" "{PDF}" are replaced in place by their control characters.
// flags: low byte 1 for a right-to-left paragraph, 0 for left-to-right.
// visual: receives the text in display order, 0-terminated (input length + 1 units).
// map: for each display position, the position in the rewritten logical text.
// levels: for each display position, 2 when its character runs right to left, else 1.
// map and levels hold one entry per unit of the input. An empty text writes nothing.
BIDORRA_API void LogicalToVisual(char16_t* logical, int flags, char16_t* visual, int* map, int* levels);

// Signature of the export, for callers that bind it by name.
using LogicalToVisualFunction = void (*)(char16_t*, int, char16_t*, int*, int*);
