#pragma once
// An XML document over libxml2, for data files from outside: nothing is fetched
// from the network, no DTD is loaded, entities are not expanded into the tree, and
// the parser's expansion limits stay on. White space of the file is kept. Records can
// be appended under the document element and the document saved again.
//
// Documents can also be made and changed node by node: XmlNode is a handle to a
// node of its document, valid while the document lives and the node is not removed.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vorla::platform::xml {

enum class XmlNodeType { Element, Text, CData, Comment, EntityReference, Other };

class XmlNode {
  public:
    XmlNode() = default;
    // False for the null node that failed operations give.
    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const XmlNode&) const = default;
    // Stands for the node in maps and sets; equal for handles of the same node.
    const void* Identity() const { return node_; }

    XmlNodeType Type() const;
    // The element's name; empty for other nodes. The view lives as long as the document.
    std::string Name() const;
    std::string_view ElementName() const;
    // The text and CDATA inside the node, all descendants' in document order; entity
    // references add nothing (they are never expanded).
    std::string Text() const;
    // Every child node in order, or only the element children (of one name when given).
    std::vector<XmlNode> Children() const;
    std::vector<XmlNode> ChildElements(std::string_view name = {}) const;
    XmlNode Parent() const;
    // Walking without building lists: the first child node and the next sibling (null
    // nodes at the end), and whether the node is an element of that name.
    XmlNode FirstChild() const;
    XmlNode Next() const;
    bool IsElement(std::string_view name) const;
    // Whether the node has any child node (text included).
    bool HasChildren() const;

  private:
    friend class XmlDocument;
    explicit XmlNode(void* node) : node_(node) {}
    void* node_ = nullptr;
};

class XmlDocument {
  public:
    // Nothing (with the parser's reason in `error`) when the file is not well-formed XML.
    static std::unique_ptr<XmlDocument> Load(const std::string& path, std::string* error = nullptr);
    // A local file only (a URL is no file here), refused as well when its DOCTYPE
    // declares any entity: for documents whose text must not depend on declarations.
    static std::unique_ptr<XmlDocument> LoadWithoutEntities(const std::string& path, std::string* error = nullptr);
    // The same from text in memory.
    static std::unique_ptr<XmlDocument> Parse(std::string_view text, std::string* error = nullptr);
    // A new document holding only its document element; nothing when the name is not
    // a valid element name.
    static std::unique_ptr<XmlDocument> Create(std::string_view rootName);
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
    // A copy of the whole document. Each node of `translate` (of this document) is
    // replaced by the copy's node at the same place; a null node stays null.
    std::unique_ptr<XmlDocument> Copy(std::vector<XmlNode>* translate = nullptr) const;
    // Whether the document's DOCTYPE declares an entity.
    bool DeclaresEntities() const;

    // Writes the document to a new file beside `path` and renames it over `path`, so a
    // failed save leaves the old file as it was.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    // --- Nodes ---------------------------------------------------------------------
    XmlNode Root() const;
    // A new element or text node of this document, not yet in the tree (Append puts it
    // there; one never appended goes with the document). A null node for a name that is
    // not a valid element name.
    XmlNode CreateElement(std::string_view name);
    XmlNode CreateText(std::string_view text);
    // Puts `child` (with its subtree) last under the element `parent`, taking it from
    // where it stood. False, and nothing changed, when `parent` is no element, either
    // node is of another document, or `child` is `parent` or one of its ancestors.
    bool Append(XmlNode parent, XmlNode child);
    // Takes the node and its subtree out of the document and frees them; its handles
    // and those of its descendants are no longer valid. The document element stays:
    // false for it.
    bool Remove(XmlNode node);
    // Replaces everything inside the element by one text node holding `text` as it
    // stands (escaped when written, never read as markup); an empty text leaves the
    // element empty. False, and nothing changed, for no element of this document or
    // a text that is not UTF-8 or holds a character XML cannot carry.
    bool SetText(XmlNode element, std::string_view text);

  private:
    explicit XmlDocument(void* doc) : doc_(doc) {}
    bool Owns(XmlNode node) const;
    void* doc_;
    // Nodes made here, freed with the document while outside the tree; a set, so that
    // removing a large subtree does not search the list once per node.
    std::unordered_set<void*> created_;
};

}  // namespace vorla::platform::xml
