#pragma once
// The working state of one LogicalToVisual call and the steps that resolve
// and reorder its lines.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorla::bidorra {

inline constexpr char16_t kLRE = 0x202A;
inline constexpr char16_t kRLE = 0x202B;
inline constexpr char16_t kPDF = 0x202C;
inline constexpr char16_t kLRO = 0x202D;
inline constexpr char16_t kRLO = 0x202E;
inline constexpr std::size_t kExplicitStackDepth = 127;

// Replaces the text markers in place; returns the new length.
std::size_t ReplaceMarkers(char16_t* text);

// True when the text holds a unit of a right-to-left script or of the range
// of the directional marks, so that it needs the full reordering.
bool NeedsReordering(const char16_t* text, std::size_t length);

class BidiReorderContext {
public:
    struct ExplicitEntry {
        std::int32_t code;
        std::int32_t level;
    };

    // Allocates every working array; fails with std::bad_alloc before anything
    // is written to the caller's buffers.
    BidiReorderContext(const char16_t* text, std::size_t length, int baseDirection, char16_t* visual,
                       std::size_t capacity, int* map, int* levels);

    // Splits the text into lines at CR and LF, resolves and writes each line.
    void Run();

private:
    void ResolveLine(std::size_t first, std::size_t last);
    void ResolveSegmentSeparators(std::size_t first, std::size_t last);
    void ResolveWeakTypes(std::size_t first, std::size_t last);
    void ResolveNeutrals(std::size_t first, std::size_t last);
    void FindDecisiveAhead(std::size_t first, std::size_t last);
    int DirectionAhead(std::size_t from, std::size_t last, int current) const;
    void MirrorBrackets(std::size_t first, std::size_t last);
    void ResolveLevels(std::size_t first, std::size_t last);
    void ReorderAndWrite(std::size_t first, std::size_t last);
    void WriteUnit(char16_t unit);

    bool OverrideOpen() const;
    std::uint8_t Increment(std::uint8_t level, std::uint8_t cls) const;

    int baseDirection_;
    std::size_t length_;
    std::vector<std::uint8_t> classes_;
    std::vector<std::uint8_t> levels_;
    std::vector<char16_t> textA_;
    std::vector<char16_t> textB_;
    std::vector<std::int32_t> indexMap_;
    std::vector<std::uint8_t> displayLevels_;  // scratch of the reordering step
    std::vector<int> neutralStack_;            // directions of step "neutrals", per line
    std::vector<std::size_t> decisiveAhead_;  // per position: the next one that decides a neutral
    char16_t* visual_;
    std::size_t capacity_;
    std::size_t writePos_ = 0;
    int* map_;
    int* levelsOut_;
    std::vector<ExplicitEntry> explicitStack_;  // lives for the whole call
};

}  // namespace vorla::bidorra
