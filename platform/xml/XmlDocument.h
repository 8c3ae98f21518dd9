#pragma once
// A read-only XML document over libxml2, for data files from outside: nothing is
// fetched from the network, no DTD is loaded, entities are not expanded into the
// tree, and the parser's expansion limits stay on.
#include <memory>
#include <string>
#include <string_view>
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

  private:
    explicit XmlDocument(void* doc) : doc_(doc) {}
    void* doc_;
};

}  // namespace vorla::platform::xml
