/*
 * Converts one text from logical to display order: it measures the text, rewrites its markers in
 * place, then copies it straight across or hands it to a BidiReorderContext. The markers are
 * rewritten before the output pointers are tested, so a call with a null output still changes the
 * caller's text.
 */
#include "bidi/bidorra/Bidorra.h"

#include <cstddef>
#include <new>

#include "bidi/bidorra/BidiReorderContext.h"

using namespace vorla::bidorra;

void LogicalToVisual(char16_t* logical, int flags, char16_t* visual, int* map, int* levels) {
    if (!logical) {
        return;
    }
    std::size_t inputLength = 0;
    while (logical[inputLength] != 0) {
        ++inputLength;
    }
    if (inputLength == 0) {
        return;  // the calling side handles empty texts itself
    }
    const std::size_t length = ReplaceMarkers(logical);
    if (!visual || !map || !levels) {
        return;
    }
    const int baseDirection = (flags & 0xFF) == 1 ? 1 : 0;

    if (!NeedsReordering(logical, length)) {
        for (std::size_t i = 0; i < length; ++i) {
            visual[i] = logical[i];
            map[i] = static_cast<int>(i);
            levels[i] = 1;
        }
        visual[length] = 0;
        return;
    }
    try {
        // The capacity is the length before marker replacement, matching the array size the
        // interface asks for.
        BidiReorderContext context(logical, length, baseDirection, visual, inputLength, map, levels);
        context.Run();
    } catch (const std::bad_alloc&) {
        // Nothing has been written; the caller keeps the text in logical order.
    }
}
