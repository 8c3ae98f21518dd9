#pragma once
// Pages drawn by the program itself (ruled lists and the like): a document on a print
// queue or in a PDF file, with fonts in points, text measured and drawn in boxes, and
// lines. Coordinates are device units of the page, (0, 0) at its top-left corner.
// User-interface thread only.
#include <memory>
#include <optional>
#include <string>

namespace vorla::win {

struct PageBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

namespace pagetext {
constexpr unsigned Left = 0;
constexpr unsigned Center = 1;
constexpr unsigned Right = 2;
constexpr unsigned VCenter = 4;
constexpr unsigned WordWrap = 8;
}  // namespace pagetext

// Where a document goes: a print queue (empty: the default one) or a PDF file.
struct PageTarget {
    std::string queue;
    std::string pdfFile;  // non-empty: write this file instead of printing
    bool landscape = true;
};

class PageDocument {
  public:
    // Opens the document; none when the queue or file cannot be opened.
    static std::unique_ptr<PageDocument> Open(const PageTarget& target, const std::string& name);
    virtual ~PageDocument() = default;

    virtual PageBox Page() const = 0;          // the whole printable page
    virtual int UnitsPerMillimetre100() const = 0;  // device units per 100 mm
    virtual std::string DeviceName() const = 0;
    // Starts the next page (the first page is started by Open).
    virtual bool NewPage() = 0;
    virtual void SetFont(const std::string& face, int points) = 0;
    // The height of `text` in a box `width` wide (word-wrapped with the flag), and its width.
    virtual int TextHeight(const std::string& text, int width, unsigned flags) const = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual void DrawText(const PageBox& box, const std::string& text, unsigned flags) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Frame(const PageBox& box) = 0;
    // Ends the document; false when it could not be written. Abort drops what is unwritten.
    virtual bool End() = 0;
    virtual void Abort() = 0;
};

}  // namespace vorla::win
