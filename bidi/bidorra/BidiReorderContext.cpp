#include "bidi/bidorra/BidiReorderContext.h"

#include <algorithm>

#include "bidi/glyphett/Glyphett.h"

namespace vorla::bidorra {

using namespace vorla::glyphett;

namespace {

struct Marker {
    char16_t text[6];
    char16_t replacement;
};

// Tried in this order.
constexpr Marker kMarkers[] = {
    {u"{RLM}", 0x200F}, {u"{LRM}", 0x200E}, {u"{RLO}", kRLO}, {u"{LRO}", kLRO},
    {u"{RLE}", kRLE},   {u"{LRE}", kLRE},   {u"{PDF}", kPDF},
};
constexpr std::size_t kMarkerLength = 5;

bool StartsWith(const char16_t* text, const char16_t* marker) {
    // A mismatch at the text's terminating 0 ends the comparison, so a marker
    // cut short by the end of the text is never read past.
    for (std::size_t k = 0; k < kMarkerLength; ++k) {
        if (text[k] != marker[k]) {
            return false;
        }
    }
    return true;
}

bool InRange(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

bool IsArabic(char16_t c) { return InRange(c, 0x0600, 0x06FF) || InRange(c, 0xFE70, 0xFEFF); }

bool IsNumber(std::uint8_t cls) { return cls == kEN || cls == kAN; }

bool IsNeutral(std::uint8_t cls) { return cls == kBN || cls == kWS || cls == kON; }

bool IsRightToLeft(std::uint8_t cls) { return cls == kR || cls == kAL || cls == kAN; }

bool IsExplicitCode(char16_t c) { return c == kLRE || c == kRLE || c == kPDF; }

bool DecidesNeutrals(char16_t c, std::uint8_t cls) {
    return IsExplicitCode(c) || cls == kL || IsRightToLeft(cls) || cls == kEN;
}

char16_t MirroredBracket(char16_t c) {
    switch (c) {
        case u'(': return u')';
        case u')': return u'(';
        case u'<': return u'>';
        case u'>': return u'<';
        case u'[': return u']';
        case u']': return u'[';
        case u'{': return u'}';
        case u'}': return u'{';
        default: return c;
    }
}

std::uint8_t NextOdd(std::uint8_t level) { return static_cast<std::uint8_t>(level + (level % 2 ? 2 : 1)); }
std::uint8_t NextEven(std::uint8_t level) { return static_cast<std::uint8_t>(level + (level % 2 ? 1 : 2)); }

}  // namespace

std::size_t ReplaceMarkers(char16_t* text) {
    std::size_t read = 0;
    std::size_t write = 0;
    while (text[read] != 0) {
        bool replaced = false;
        if (text[read] == kMarkers[0].text[0]) {
            for (const Marker& marker : kMarkers) {
                if (StartsWith(text + read, marker.text)) {
                    text[write++] = marker.replacement;
                    read += kMarkerLength;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            text[write++] = text[read++];
        }
    }
    text[write] = 0;
    return write;
}

bool NeedsReordering(const char16_t* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (InRange(c, 0x0590, 0x05FF) || InRange(c, 0xFB1D, 0xFB4F) || InRange(c, 0x0600, 0x06FF) ||
            InRange(c, 0xFE70, 0xFEFF) || InRange(c, 0x2000, 0x20C0)) {
            return true;
        }
    }
    return false;
}

BidiReorderContext::BidiReorderContext(const char16_t* text, std::size_t length, int baseDirection,
                                       char16_t* visual, std::size_t capacity, int* map, int* levels)
    : baseDirection_(baseDirection),
      length_(length),
      classes_(length, 0),
      levels_(length, 0),
      textA_(text, text + length),
      textB_(text, text + length),
      indexMap_(length, 0),
      displayLevels_(length, 0),
      decisiveAhead_(length, 0),
      visual_(visual),
      capacity_(capacity),
      map_(map),
      levelsOut_(levels) {
    neutralStack_.reserve(kExplicitStackDepth);
    explicitStack_.reserve(kExplicitStackDepth);
    explicitStack_.push_back({0, 0});
}

void BidiReorderContext::Run() {
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < length_; ++i) {
        const char16_t c = textA_[i];
        if (c == u'\r' || c == u'\n') {
            if (i > lineStart) {
                ResolveLine(lineStart, i - 1);
            }
            // Line ends stay where they are, at the paragraph's level.
            map_[i] = static_cast<int>(i);
            levelsOut_[i] = baseDirection_ ? 2 : 1;
            WriteUnit(c);
            lineStart = i + 1;
            continue;
        }
        const std::uint8_t cls = w_getbiditype(c);
        classes_[i] = cls == kBidiNotListed ? static_cast<std::uint8_t>(kL) : cls;
    }
    if (length_ > lineStart) {
        ResolveLine(lineStart, length_ - 1);
    }
    visual_[std::min(writePos_, capacity_)] = 0;
}

void BidiReorderContext::WriteUnit(char16_t unit) {
    if (writePos_ < capacity_) {
        visual_[writePos_++] = unit;
    }
}

void BidiReorderContext::ResolveLine(std::size_t first, std::size_t last) {
    ResolveSegmentSeparators(first, last);
    ResolveWeakTypes(first, last);
    ResolveNeutrals(first, last);
    MirrorBrackets(first, last);
    ResolveLevels(first, last);
    ReorderAndWrite(first, last);
}

void BidiReorderContext::ResolveSegmentSeparators(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) {
        if (classes_[i] == kS) {
            classes_[i] = baseDirection_ ? kR : kL;
        }
    }
}

void BidiReorderContext::ResolveWeakTypes(std::size_t first, std::size_t last) {
    // Numbers count as Arabic while the text seen so far is in Arabic context.
    bool arabicContext = IsArabic(textA_[0]);
    for (std::size_t i = first; i <= last; ++i) {
        std::uint8_t& cls = classes_[i];
        if (IsNumber(cls)) {
            if (arabicContext) {
                cls = kAN;
            }
        } else if (cls == kL) {
            arabicContext = false;
        } else if (cls == kR || cls == kAL) {
            arabicContext = IsArabic(textA_[i]);
        }
    }

    for (std::size_t i = first; i <= last; ++i) {
        std::uint8_t& cls = classes_[i];
        if (cls == kET) {
            cls = IsArabic(textA_[i]) ? kBN : kES;
        }
        if (cls == kES || cls == kCS) {
            if (i != first && i != last && IsNumber(classes_[i - 1]) && IsNumber(classes_[i + 1])) {
                cls = classes_[i - 1];
            } else {
                cls = kBN;  // left over: resolved with the neutrals
            }
        }
    }
}

// One backward pass finds, for every position, the first position at or after
// it that decides the direction of neutrals before it, so that each look
// ahead is a single step however long the line.
void BidiReorderContext::FindDecisiveAhead(std::size_t first, std::size_t last) {
    std::size_t next = last + 1;
    for (std::size_t j = last + 1; j-- > first;) {
        if (DecidesNeutrals(textA_[j], classes_[j])) {
            next = j;
        }
        decisiveAhead_[j] = next;
    }
}

// Neutrals take the direction of what follows them: explicit codes, numbers
// of class EN and the line's end keep the current direction.
int BidiReorderContext::DirectionAhead(std::size_t from, std::size_t last, int current) const {
    if (from > last) {
        return current;
    }
    const std::size_t j = decisiveAhead_[from];
    if (j > last || IsExplicitCode(textA_[j])) {
        return current;
    }
    const std::uint8_t cls = classes_[j];
    if (cls == kL) {
        return 0;
    }
    if (IsRightToLeft(cls)) {
        return 1;
    }
    return current;
}

void BidiReorderContext::ResolveNeutrals(std::size_t first, std::size_t last) {
    int current = baseDirection_;
    neutralStack_.assign({0, baseDirection_});
    FindDecisiveAhead(first, last);
    bool inRun = false;
    int ahead = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const char16_t c = textA_[i];
        std::uint8_t& cls = classes_[i];
        if (c == kRLE || c == kLRE) {
            const int direction = c == kRLE ? 1 : 0;
            if (neutralStack_.size() < kExplicitStackDepth) {
                neutralStack_.push_back(direction);
            }
            current = direction;
        } else if (c == kPDF) {
            // The bottom entry stays: closing codes beyond the opening ones
            // fall back to left to right.
            current = neutralStack_.back();
            if (neutralStack_.size() > 1) {
                neutralStack_.pop_back();
            }
        } else if (cls == kL) {
            current = 0;
        } else if (IsRightToLeft(cls)) {
            current = 1;
        }

        if (!IsNeutral(cls)) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            ahead = DirectionAhead(i + 1, last, current);
            inRun = true;
        }
        const int direction = current == ahead ? ahead : neutralStack_.back();
        cls = direction ? kR : kL;
    }
}

void BidiReorderContext::MirrorBrackets(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) {
        if (classes_[i] == kR || classes_[i] == kAL) {
            textB_[i] = MirroredBracket(textB_[i]);
        }
    }
}

bool BidiReorderContext::OverrideOpen() const {
    const std::int32_t code = explicitStack_.back().code;
    return code == kLRO || code == kRLO;
}

std::uint8_t BidiReorderContext::Increment(std::uint8_t level, std::uint8_t cls) const {
    if (OverrideOpen()) {
        return 0;
    }
    const bool odd = level % 2 != 0;
    if (cls == kL) {
        return odd ? 1 : 0;
    }
    if (cls == kR || cls == kAL) {
        return odd ? 0 : 1;
    }
    return odd ? 1 : 2;  // numbers
}

void BidiReorderContext::ResolveLevels(std::size_t first, std::size_t last) {
    std::uint8_t level = static_cast<std::uint8_t>(baseDirection_);
    auto push = [this](char16_t code, std::uint8_t saved) {
        if (explicitStack_.size() < kExplicitStackDepth) {
            explicitStack_.push_back({code, saved});
        }
    };
    for (std::size_t i = first; i <= last; ++i) {
        const char16_t c = textA_[i];
        const std::uint8_t cls = classes_[i];
        std::uint8_t& own = levels_[i];
        switch (c) {
            case kRLE:
                push(c, level);
                level = NextOdd(level);
                own = static_cast<std::uint8_t>(level + Increment(level, kEN));
                continue;
            case kLRE:
                push(c, level);
                level = NextEven(level);
                own = static_cast<std::uint8_t>(level + Increment(level, kEN));
                continue;
            case kRLO:
                push(c, level);
                level = static_cast<std::uint8_t>(level + (level % 2 ? 2 : 3));
                own = level;
                continue;
            case kLRO:
                push(c, level);
                level = static_cast<std::uint8_t>(level + (level % 2 ? 3 : 2));
                own = level;
                continue;
            case kPDF:
                own = static_cast<std::uint8_t>(level + Increment(level, kEN));
                // The bottom entry stays, so closing codes beyond the opening
                // ones return to its level.
                level = static_cast<std::uint8_t>(explicitStack_.back().level);
                if (explicitStack_.size() > 1) {
                    explicitStack_.pop_back();
                }
                continue;
            default:
                break;
        }
        if (cls == kR || cls == kAL || cls == kL || IsNumber(cls)) {
            own = static_cast<std::uint8_t>(level + Increment(level, cls));
        } else if (cls == kNSM && i > first) {
            own = levels_[i - 1];  // a mark stays with the character it is set on
        } else {
            own = level;
        }
    }
}

void BidiReorderContext::ReorderAndWrite(std::size_t first, std::size_t last) {
    std::uint8_t highest = 0;
    for (std::size_t i = first; i <= last; ++i) {
        indexMap_[i] = static_cast<std::int32_t>(i);
        displayLevels_[i] = levels_[i];
        highest = std::max(highest, levels_[i]);
    }
    // From the highest level down to 1, reverse every run at that level or above.
    for (int level = highest; level >= 1; --level) {
        std::size_t i = first;
        while (i <= last) {
            if (displayLevels_[i] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end + 1 <= last && displayLevels_[end + 1] >= level) {
                ++end;
            }
            std::reverse(indexMap_.begin() + i, indexMap_.begin() + end + 1);
            std::reverse(displayLevels_.begin() + i, displayLevels_.begin() + end + 1);
            i = end + 1;
        }
    }
    for (std::size_t i = first; i <= last; ++i) {
        const std::int32_t from = indexMap_[i];
        map_[i] = from;
        levelsOut_[i] = levels_[from] % 2 ? 2 : 1;
        WriteUnit(textB_[from]);
    }
}

}  // namespace vorla::bidorra
