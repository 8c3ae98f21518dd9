#pragma once
// An XML document over libxml2, for data files from outside: nothing is fetched
// from the network, no DTD is loaded, entities are not expanded into the tree, and
// the parser's expansion limits stay on. White space of the file is kept. Records can
// be appended under the document element and the document saved again.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorla::platform::xml {

class XmlDocument {
  public:
    // Nothing (with the parser's reason in `error`) when the file is not well-formed XML.
    static std::unique_ptr<XmlDocument> Load(const std::string& path, std::string* error = nullptr);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Whether an element of that name exists anywhere.
    bool HasElement(std::string_view name) const;
    // The text (all descendants' text) of every element of that name, in document order.
    std::vector<std::string> ElementTexts(std::string_view name) const;
    // The text of every element reached by a chain of names, each a child of the one
    // before and the first anywhere in the document (as //a/b/c), in document order.
    std::vector<std::string> PathTexts(const std::vector<std::string>& chain) const;
    // The number of elements of that name.
    std::size_t CountElements(std::string_view name) const;
    // The document element's name.
    std::string RootName() const;
    // The element children of the document element in order, each as its name and the
    // text and CDATA directly inside it; entity references add nothing.
    std::vector<std::pair<std::string, std::string>> RootChildTexts() const;

    // Appends, under the document element, an element holding one text element per
    // (name, text) pair, in order; an empty text gives an empty element.
    bool AppendRecord(std::string_view name, const std::vector<std::pair<std::string, std::string>>& fields);
    // The element children of the document element, each as its element children's
    // (name, text) pairs, all in document order.
    using Record = std::vector<std::pair<std::string, std::string>>;
    std::vector<Record> Records() const;
    // Removes the index-th element child of the document element; false when there is none.
    bool RemoveRecord(std::size_t index);
    // Writes the document to a new file beside `path` and renames it over `path`, so a
    // failed save leaves the old file as it was.
    bool Save(const std::string& path, std::string* error = nullptr) const;

  private:
    explicit XmlDocument(void* doc) : doc_(doc) {}
    void* doc_;
};

}  // namespace vorla::platform::xml
