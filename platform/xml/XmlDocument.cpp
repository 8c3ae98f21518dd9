/*
 * Reads, edits and writes XML through libxml2, behind handles that hide its types. Load,
 * LoadWithoutEntities and Parse each build a parser context and pass its result through Finish,
 * which turns it into either a document with a root element or a reason for failure. XmlDocument
 * owns the tree, while an XmlNode is a bare pointer into it and dangles once its node or document
 * is freed. Nodes from CreateElement and CreateText are noted in created_ so that the destructor
 * can free those still without a parent. The record methods treat the root's child elements as a
 * list. Save picks between a plain writer and libxml2's own, then renames a temporary file over
 * the target.
 */
#include "platform/xml/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace vorla::platform::xml {

namespace {

xmlNodePtr RootOf(void* doc) {
    return xmlDocGetRootElement(static_cast<xmlDocPtr>(doc));
}

// The type test comes first because libxml2 gives text nodes a name too ("text"), which would
// otherwise match an element called that. The name is the local one: with a declared prefix p,
// <p:item> matches "item".
bool Named(xmlNodePtr n, std::string_view name) {
    return n->type == XML_ELEMENT_NODE && n->name != nullptr &&
           std::string_view(reinterpret_cast<const char*>(n->name)) == name;
}

// xmlNodeGetContent joins the text of all descendants and substitutes entity references, unlike
// CollectText. ElementTexts, PathTexts and Records therefore see expanded entities, XmlNode::Text
// does not.
std::string TextOf(xmlNodePtr n) {
    xmlChar* content = xmlNodeGetContent(n);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// Text and CDATA below `n`, never through an entity reference.
void CollectText(xmlNodePtr n, std::string& text) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
        if (n->content != nullptr)
            text += reinterpret_cast<const char*>(n->content);
        return;
    }
    // An entity reference stops here. Its children pointer leads to the entity's declaration, so
    // following it would expand the entity, and nested entities could multiply the text.
    if (n->type != XML_ELEMENT_NODE && n->type != XML_DOCUMENT_NODE)
        return;
    for (xmlNodePtr c = n->children; c != nullptr; c = c->next) CollectText(c, text);
}

// Short texts are kept inside their nodes (fewer allocations for a large file); nodes
// are only ever freed whole or replaced here, never have their text changed in place.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

// Visits `n`, its following siblings and everything below them in document order, parents before
// children. The visitor must not free the node it is given, since its children and next pointers
// are read afterwards. The recursion is as deep as the tree.
void Walk(xmlNodePtr n, const std::function<void(xmlNodePtr)>& visit) {
    for (; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        visit(n);
        Walk(n->children, visit);
    }
}

}  // namespace

namespace {

// The parse result as a document: nothing, with the parser's reason, when the text is
// not well-formed or has no document element.
xmlDocPtr Finish(xmlParserCtxtPtr ctxt, xmlDocPtr doc, std::string* error) {
    // Finish consumes both arguments: the context is freed on every path, and the document is
    // either returned to the caller or freed.
    if (doc == nullptr) {
        if (error != nullptr) {
            // The message belongs to the context, so it is copied before the context is freed.
            const xmlError* e = xmlCtxtGetLastError(ctxt);
            *error = e != nullptr && e->message != nullptr ? e->message : "cannot read the document";
        }
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    // The finished document does not depend on its context and outlives it.
    xmlFreeParserCtxt(ctxt);
    if (xmlDocGetRootElement(doc) == nullptr) {
        xmlFreeDoc(doc);
        if (error != nullptr)
            *error = "no document element";
        return nullptr;
    }
    return doc;
}

}  // namespace

std::unique_ptr<XmlDocument> XmlDocument::Load(const std::string& path, std::string* error) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) {
        if (error != nullptr)
            *error = "out of memory";
        return nullptr;
    }
    // The null encoding leaves the parser to find it from the byte order mark or the XML
    // declaration. The read is evaluated before Finish runs, so the context already holds any
    // error by then.
    xmlDocPtr doc = Finish(ctxt, xmlCtxtReadFile(ctxt, path.c_str(), nullptr, kParseOptions), error);
    return doc != nullptr ? std::unique_ptr<XmlDocument>(new XmlDocument(doc)) : nullptr;
}

// Like Load, but accepts regular files only and refuses a document whose DTD declares any entity,
// used or not.
std::unique_ptr<XmlDocument> XmlDocument::LoadWithoutEntities(const std::string& path, std::string* error) {
    auto fail = [&](const char* why) {
        if (error != nullptr)
            *error = why;
        return std::unique_ptr<XmlDocument>();
    };
    // c_str() would end at an embedded NUL, and a different, shorter name would be opened.
    if (path.empty() || path.find('\0') != std::string::npos)
        return fail("no file name");
    // Opened here, so the parser never resolves the name (no URL, no other scheme).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(std::strerror(errno));
    // Asked of the descriptor, not the path, so the answer is about the very file that will be
    // read even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) {
        ::close(fd);
        return fail("out of memory");
    }
    // libxml2 does not close a descriptor it was handed, so it stays ours to close once parsing is
    // done. Finish has already filled `error` if this gives null.
    xmlDocPtr doc = Finish(ctxt, xmlCtxtReadFd(ctxt, fd, nullptr, nullptr, kParseOptions), error);
    ::close(fd);
    if (doc == nullptr)
        return nullptr;
    std::unique_ptr<XmlDocument> document(new XmlDocument(doc));
    // The check needs the parsed DTD, so it comes after the parse; on refusal `document` frees the
    // tree as it goes out of scope.
    if (document->DeclaresEntities())
        return fail("the document declares entities");
    return document;
}

std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    // xmlCtxtReadMemory takes its length as an int, so a longer text is refused before the cast
    // below could change its size. Both failures share this branch, hence the second look at ctxt.
    if (ctxt == nullptr || text.size() > static_cast<std::size_t>(INT32_MAX)) {
        if (ctxt != nullptr)
            xmlFreeParserCtxt(ctxt);
        if (error != nullptr)
            *error = ctxt == nullptr ? "out of memory" : "the document is too long";
        return nullptr;
    }
    xmlDocPtr doc = Finish(ctxt,
                           xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                             kParseOptions),
                           error);
    return doc != nullptr ? std::unique_ptr<XmlDocument>(new XmlDocument(doc)) : nullptr;
}

std::unique_ptr<XmlDocument> XmlDocument::Create(std::string_view rootName) {
    const std::string name(rootName);
    // xmlValidateName returns 0 for a valid name. The second argument 0 also forbids blanks around
    // it, so "item" passes while " item" and "1item" do not.
    if (name.empty() || name.find('\0') != std::string::npos || xmlValidateName(BAD_CAST name.c_str(), 0) != 0)
        return nullptr;
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (doc == nullptr)
        return nullptr;
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST name.c_str(), nullptr);
    if (root == nullptr) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    // From here the root is freed with the document; before this call the two are separate.
    xmlDocSetRootElement(doc, root);
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

XmlDocument::~XmlDocument() {
    // Nodes made here and never put into the tree (or taken out of it again by
    // Append's caller) are not freed with the tree.
    std::vector<xmlNodePtr> outside;
    // Collected first and freed afterwards: freeing an outside node also frees its children, which
    // may themselves be in created_, and reading their parent in the same loop would touch freed
    // memory.
    for (void* p : created_) {
        auto* n = static_cast<xmlNodePtr>(p);
        if (n->parent == nullptr)
            outside.push_back(n);
    }
    // Goes before xmlFreeDoc because freeing a node still consults its document, for the
    // dictionary that may hold its strings.
    for (xmlNodePtr n : outside) xmlFreeNode(n);
    xmlFreeDoc(static_cast<xmlDocPtr>(doc_));
}

// --- Nodes -----------------------------------------------------------------------------

XmlNodeType XmlNode::Type() const {
    if (node_ == nullptr)
        return XmlNodeType::Other;
    switch (static_cast<xmlNodePtr>(node_)->type) {
        case XML_ELEMENT_NODE:
            return XmlNodeType::Element;
        case XML_TEXT_NODE:
            return XmlNodeType::Text;
        case XML_CDATA_SECTION_NODE:
            return XmlNodeType::CData;
        case XML_COMMENT_NODE:
            return XmlNodeType::Comment;
        case XML_ENTITY_REF_NODE:
            return XmlNodeType::EntityReference;
        // Includes the document node, processing instructions and DTDs.
        default:
            return XmlNodeType::Other;
    }
}

std::string XmlNode::Name() const {
    auto* n = static_cast<xmlNodePtr>(node_);
    if (n == nullptr || n->type != XML_ELEMENT_NODE || n->name == nullptr)
        return {};
    return reinterpret_cast<const char*>(n->name);
}

std::string XmlNode::Text() const {
    std::string text;
    if (node_ != nullptr)
        CollectText(static_cast<xmlNodePtr>(node_), text);
    return text;
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    if (node_ == nullptr)
        return children;
    for (xmlNodePtr c = static_cast<xmlNodePtr>(node_)->children; c != nullptr; c = c->next)
        children.push_back(XmlNode(c));
    return children;
}

// Direct children only; an empty name selects every child element.
std::vector<XmlNode> XmlNode::ChildElements(std::string_view name) const {
    std::vector<XmlNode> children;
    if (node_ == nullptr)
        return children;
    for (xmlNodePtr c = static_cast<xmlNodePtr>(node_)->children; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && (name.empty() || Named(c, name)))
            children.push_back(XmlNode(c));
    }
    return children;
}

// The document element's parent is the document node, not an element, so climbing ends there with
// an empty node.
XmlNode XmlNode::Parent() const {
    auto* n = static_cast<xmlNodePtr>(node_);
    if (n == nullptr || n->parent == nullptr || n->parent->type != XML_ELEMENT_NODE)
        return XmlNode();
    return XmlNode(n->parent);
}

// A view into the node's own name, without the copy Name() makes. It must not be kept past the
// removal of the node or the end of the document.
std::string_view XmlNode::ElementName() const {
    auto* n = static_cast<xmlNodePtr>(node_);
    if (n == nullptr || n->type != XML_ELEMENT_NODE || n->name == nullptr)
        return {};
    return reinterpret_cast<const char*>(n->name);
}

// Restricted to elements and the document because in other kinds of node `children` may not be
// content: for an entity reference it points at the declaration.
XmlNode XmlNode::FirstChild() const {
    auto* n = static_cast<xmlNodePtr>(node_);
    return n != nullptr && (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE) ? XmlNode(n->children)
                                                                                        : XmlNode();
}

XmlNode XmlNode::Next() const {
    auto* n = static_cast<xmlNodePtr>(node_);
    return n != nullptr ? XmlNode(n->next) : XmlNode();
}

bool XmlNode::HasChildren() const {
    auto* n = static_cast<xmlNodePtr>(node_);
    return n != nullptr && (n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE) && n->children != nullptr;
}

bool XmlNode::IsElement(std::string_view name) const {
    return node_ != nullptr && Named(static_cast<xmlNodePtr>(node_), name);
}

XmlNode XmlDocument::Root() const {
    return XmlNode(RootOf(doc_));
}

// Nodes made by this document but not yet appended count as owned, since libxml2 records the
// document at creation. The node is dereferenced, so a handle whose node was freed must not be
// passed.
bool XmlDocument::Owns(XmlNode node) const {
    return node.node_ != nullptr && static_cast<xmlNodePtr>(node.node_)->doc == static_cast<xmlDocPtr>(doc_);
}

// The new element is outside the tree until Append places it. An invalid name or a failed
// allocation gives an empty node.
XmlNode XmlDocument::CreateElement(std::string_view name) {
    const std::string text(name);
    if (text.empty() || text.find('\0') != std::string::npos || xmlValidateName(BAD_CAST text.c_str(), 0) != 0)
        return XmlNode();
    xmlNodePtr n = xmlNewDocNode(static_cast<xmlDocPtr>(doc_), nullptr, BAD_CAST text.c_str(), nullptr);
    if (n == nullptr)
        return XmlNode();
    created_.insert(n);
    return XmlNode(n);
}

XmlNode XmlDocument::CreateText(std::string_view text) {
    // Text is stored as it is and escaped when the document is written.
    xmlNodePtr n = xmlNewDocTextLen(static_cast<xmlDocPtr>(doc_), reinterpret_cast<const xmlChar*>(text.data()),
                                    static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX)));
    if (n == nullptr)
        return XmlNode();
    created_.insert(n);
    return XmlNode(n);
}

// Makes `child` the last child of `parent`. A child already elsewhere in the tree is moved with
// everything below it. It stays in created_, where having a parent keeps the destructor from
// freeing it twice.
bool XmlDocument::Append(XmlNode parent, XmlNode child) {
    if (!Owns(parent) || !Owns(child) || parent.Type() != XmlNodeType::Element)
        return false;
    auto* p = static_cast<xmlNodePtr>(parent.node_);
    auto* c = static_cast<xmlNodePtr>(child.node_);
    // Moving the document element would leave the document without one.
    if (c == RootOf(doc_))
        return false;
    // The climb starts at the parent itself, so appending a node to itself is refused as well as
    // to any of its descendants; either would make a cycle.
    for (xmlNodePtr up = p; up != nullptr; up = up->parent) {
        if (up == c)
            return false;  // a node under itself
    }
    // Unlinking comes before p->last is read. If `c` is already the last child, p->last would
    // otherwise be `c` and the node would be linked to itself.
    xmlUnlinkNode(c);
    // xmlAddChild merges adjacent text nodes and frees the one it merges; keep
    // every node apart so that a handle stays what it was.
    c->parent = p;
    c->prev = p->last;
    c->next = nullptr;
    if (p->last != nullptr)
        p->last->next = c;
    else
        p->children = c;
    p->last = c;
    return true;
}

// Frees the node and all below it, so every handle into that subtree is dead afterwards. The
// document element cannot be removed.
bool XmlDocument::Remove(XmlNode node) {
    if (!Owns(node))
        return false;
    auto* n = static_cast<xmlNodePtr>(node.node_);
    if (n == RootOf(doc_))
        return false;
    // A node of this document outside the tree (made, never appended) is freed too.
    std::function<void(xmlNodePtr)> forget = [&](xmlNodePtr x) {
        // The whole subtree leaves created_ before it is freed, because the destructor reads the
        // parent of each pointer still in the set.
        created_.erase(x);
        if (x->type == XML_ELEMENT_NODE)
            for (xmlNodePtr c = x->children; c != nullptr; c = c->next) forget(c);
    };
    forget(n);
    xmlUnlinkNode(n);
    xmlFreeNode(n);
    return true;
}

namespace {

// Well-formed UTF-8 of characters XML 1.0 can carry (no C0 controls but tab, line
// feed and carriage return, no surrogates, no U+FFFE or U+FFFF).
bool IsXmlText(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        // The lead byte gives the sequence length and the top bits of the character. For C3 A9,
        // `cp` starts as 3 with length 2, and the second byte makes it (3 << 6) | 0x29 = 0xE9.
        const unsigned c = s[i];
        unsigned cp = 0;
        std::size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The smallest character that needs each length, indexed by `len`, to refuse overlong
        // forms. C0 80 decodes to 0 in two bytes, below 0x80, and fails.
        const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
            return false;
        if (cp < 0x20 && cp != 0x09 && cp != 0x0A && cp != 0x0D)
            return false;
        i += len;
    }
    return true;
}

}  // namespace

// Replaces the whole content of the element, child elements included; an empty text leaves it
// without children. Handles to the old children become invalid.
bool XmlDocument::SetText(XmlNode element, std::string_view text) {
    if (!Owns(element) || element.Type() != XmlNodeType::Element || text.size() > static_cast<std::size_t>(INT32_MAX) ||
        !IsXmlText(text))
        return false;
    auto* e = static_cast<xmlNodePtr>(element.node_);
    xmlNodePtr replacement = nullptr;
    // Allocated before anything is removed, so a failure leaves the element as it was.
    if (!text.empty()) {
        replacement = xmlNewDocTextLen(static_cast<xmlDocPtr>(doc_), reinterpret_cast<const xmlChar*>(text.data()),
                                       static_cast<int>(text.size()));
        if (replacement == nullptr)
            return false;
    }
    // Remove unlinks the first child, so e->children moves on by itself; it also drops any child
    // noted in created_.
    while (e->children != nullptr) {
        xmlNodePtr c = e->children;
        Remove(XmlNode(c));
    }
    if (replacement != nullptr) {
        // Linked by hand as the sole child, with no siblings to connect. The tree owns it, so it
        // is not entered in created_.
        replacement->parent = e;
        e->children = e->last = replacement;
    }
    return true;
}

// `translate` holds handles into this document and gets back the matching nodes of the copy. A
// handle that is empty or whose node is outside the tree comes back empty. If copying fails the
// handles are left alone.
std::unique_ptr<XmlDocument> XmlDocument::Copy(std::vector<XmlNode>* translate) const {
    xmlDocPtr copy = xmlCopyDoc(static_cast<xmlDocPtr>(doc_), 1);
    if (copy == nullptr)
        return nullptr;
    std::unique_ptr<XmlDocument> document(new XmlDocument(copy));
    if (translate == nullptr || translate->empty())
        return document;
    // The copy has the same shape: walk both trees side by side.
    std::unordered_map<void*, std::vector<std::size_t>> wanted;
    wanted.reserve(translate->size());
    // Each old node maps to a list of positions because the same handle may occur more than once.
    // Every entry is cleared here, so those the walk never meets end up empty.
    for (std::size_t i = 0; i < translate->size(); ++i) {
        if ((*translate)[i].node_ != nullptr)
            wanted[(*translate)[i].node_].push_back(i);
        (*translate)[i] = XmlNode();
    }
    std::vector<std::pair<xmlNodePtr, xmlNodePtr>> stack;
    stack.emplace_back(static_cast<xmlDocPtr>(doc_)->children, copy->children);
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
            if (auto it = wanted.find(a); it != wanted.end())
                for (std::size_t i : it->second) (*translate)[i] = XmlNode(b);
            // Only elements are descended into; an entity reference's children are its
            // declaration, not part of the content.
            if (a->type == XML_ELEMENT_NODE && a->children != nullptr)
                stack.emplace_back(a->children, b->children);
        }
    }
    return document;
}

// Looks in both DTD subsets at the general and parameter entity tables, then at the declarations
// themselves; one hit in any of them is enough.
bool XmlDocument::DeclaresEntities() const {
    auto* doc = static_cast<xmlDocPtr>(doc_);
    for (xmlDtdPtr dtd : {doc->intSubset, doc->extSubset}) {
        if (dtd == nullptr)
            continue;
        if (dtd->entities != nullptr || dtd->pentities != nullptr)
            return true;
        for (xmlNodePtr n = dtd->children; n != nullptr; n = n->next)
            if (n->type == XML_ENTITY_DECL)
                return true;
    }
    return false;
}

bool XmlDocument::HasElement(std::string_view name) const {
    return CountElements(name) > 0;
}

std::size_t XmlDocument::CountElements(std::string_view name) const {
    std::size_t count = 0;
    Walk(RootOf(doc_), [&](xmlNodePtr n) { count += Named(n, name) ? 1 : 0; });
    return count;
}

// A match inside another match is reported twice: <a>x<a>y</a></a> gives "xy" and then "y" for
// "a".
std::vector<std::string> XmlDocument::ElementTexts(std::string_view name) const {
    std::vector<std::string> texts;
    Walk(RootOf(doc_), [&](xmlNodePtr n) {
        if (Named(n, name))
            texts.push_back(TextOf(n));
    });
    return texts;
}

// The chain may start at any depth, but each further name must be a direct child of the one
// before. For {"a", "b"}, <a><b>1</b><c><b>2</b></c></a> gives only "1".
std::vector<std::string> XmlDocument::PathTexts(const std::vector<std::string>& chain) const {
    std::vector<std::string> texts;
    if (chain.empty())
        return texts;
    std::function<void(xmlNodePtr, std::size_t)> follow = [&](xmlNodePtr n, std::size_t depth) {
        // `depth` is the position in the chain that `n` has already matched, so the last name is
        // reached when depth + 1 equals the length. A chain of one name ends here at once.
        if (depth + 1 == chain.size()) {
            texts.push_back(TextOf(n));
            return;
        }
        for (xmlNodePtr c = n->children; c != nullptr; c = c->next) {
            if (Named(c, chain[depth + 1]))
                follow(c, depth + 1);
        }
    };
    Walk(RootOf(doc_), [&](xmlNodePtr n) {
        if (Named(n, chain[0]))
            follow(n, 0);
    });
    return texts;
}

std::string XmlDocument::RootName() const {
    xmlNodePtr root = RootOf(doc_);
    return root != nullptr && root->name != nullptr ? reinterpret_cast<const char*>(root->name) : "";
}

// Takes only text directly inside each child: <k>a<b>c</b>d</k> gives ("k", "ad"). Repeated names
// stay separate pairs in document order.
std::vector<std::pair<std::string, std::string>> XmlDocument::RootChildTexts() const {
    std::vector<std::pair<std::string, std::string>> children;
    xmlNodePtr root = RootOf(doc_);
    if (root == nullptr)
        return children;
    for (xmlNodePtr c = root->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || c->name == nullptr)
            continue;
        std::string text;
        for (xmlNodePtr t = c->children; t != nullptr; t = t->next) {
            if ((t->type == XML_TEXT_NODE || t->type == XML_CDATA_SECTION_NODE) && t->content != nullptr)
                text += reinterpret_cast<const char*>(t->content);
        }
        children.emplace_back(reinterpret_cast<const char*>(c->name), std::move(text));
    }
    return children;
}

bool XmlDocument::AppendRecord(std::string_view name,
                               const std::vector<std::pair<std::string, std::string>>& fields) {
    xmlNodePtr root = RootOf(doc_);
    if (root == nullptr)
        return false;
    const std::string recordName(name);
    // Given no namespace, xmlNewChild lets the record inherit the root's, and the fields below
    // inherit it from the record in turn.
    xmlNodePtr record = xmlNewChild(root, nullptr, BAD_CAST recordName.c_str(), nullptr);
    if (record == nullptr)
        return false;
    for (const auto& [field, text] : fields) {
        // xmlNewTextChild escapes the text; an empty one gives an empty element.
        if (xmlNewTextChild(record, nullptr, BAD_CAST field.c_str(), BAD_CAST text.c_str()) == nullptr)
            return false;
    }
    return true;
}

std::vector<XmlDocument::Record> XmlDocument::Records() const {
    std::vector<Record> records;
    xmlNodePtr root = RootOf(doc_);
    if (root == nullptr)
        return records;
    for (xmlNodePtr record = root->children; record != nullptr; record = record->next) {
        if (record->type != XML_ELEMENT_NODE)
            continue;
        // A child element without fields still gives an empty record, so positions in the result
        // agree with the index RemoveRecord takes.
        Record fields;
        for (xmlNodePtr field = record->children; field != nullptr; field = field->next) {
            if (field->type == XML_ELEMENT_NODE)
                fields.emplace_back(reinterpret_cast<const char*>(field->name), TextOf(field));
        }
        records.push_back(std::move(fields));
    }
    return records;
}

bool XmlDocument::RemoveRecord(std::size_t index) {
    xmlNodePtr root = RootOf(doc_);
    if (root == nullptr)
        return false;
    for (xmlNodePtr record = root->children; record != nullptr; record = record->next) {
        if (record->type != XML_ELEMENT_NODE)
            continue;
        // Only elements count. With index 2 the test sees 2, 1, 0 and removes the third element;
        // the records after it then move down by one.
        if (index-- == 0) {
            xmlUnlinkNode(record);
            xmlFreeNode(record);
            return true;
        }
    }
    return false;
}

namespace {

// Whether the plain writer below applies: an XML document without a DTD whose nodes are
// elements without namespaces or attributes, text and comments (the document element and
// comments beside it). Anything else is written by libxml2's own writer.
bool PlainTree(xmlDocPtr doc) {
    // The version is copied between double quotes by WritePlain, so one that contains a quote is
    // left to the other writer.
    if (doc->type != XML_DOCUMENT_NODE || doc->intSubset != nullptr || doc->extSubset != nullptr ||
        (doc->version != nullptr && std::strchr(reinterpret_cast<const char*>(doc->version), '"') != nullptr))
        return false;
    for (xmlNodePtr top = doc->children; top != nullptr; top = top->next) {
        if (top->type == XML_COMMENT_NODE)
            continue;
        if (top->type != XML_ELEMENT_NODE)
            return false;
        // Walks the subtree without recursion: down to the first child, else to the next sibling,
        // else up until a sibling exists or `top` is reached again. WritePlain follows the same
        // path, so depth costs no stack in either.
        xmlNodePtr n = top;
        while (true) {
            if (n->type == XML_ELEMENT_NODE) {
                // WritePlain emits bare names, so a namespace or attribute would be lost.
                if (n->ns != nullptr || n->nsDef != nullptr || n->properties != nullptr)
                    return false;
                if (n->children != nullptr) {
                    n = n->children;
                    continue;
                }
            } else if (!(n->type == XML_TEXT_NODE && n->name == xmlStringText) && n->type != XML_COMMENT_NODE) {
                // The name is compared as a pointer: libxml2 marks text to be written unescaped
                // with a different constant name, and such a node must not reach AppendEscaped.
                return false;
            }
            while (n != top && n->next == nullptr) n = n->parent;
            if (n == top)
                break;
            n = n->next;
        }
    }
    return true;
}

void AppendEscaped(std::string& out, const xmlChar* text) {
    const char* s = reinterpret_cast<const char*>(text);
    while (true) {
        // Copies up to the next special character in one go. "a<b" appends "a", then "&lt;", then
        // "b", and the terminating NUL ends the loop through the default case.
        const std::size_t run = std::strcspn(s, "<>&\r");
        out.append(s, run);
        s += run;
        switch (*s) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            // Written as a reference because a parser turns a literal carriage return into a line
            // feed, which would change the text on reading back.
            case '\r': out += "&#13;"; break;
            default: return;
        }
        ++s;
    }
}

void AppendNode(std::string& out, xmlNodePtr n) {
    if (n->type == XML_TEXT_NODE) {
        if (n->content != nullptr)
            AppendEscaped(out, n->content);
    } else if (n->type == XML_COMMENT_NODE) {
        if (n->content != nullptr) {
            out += "<!--";
            out += reinterpret_cast<const char*>(n->content);
            out += "-->";
        }
    }
}

// The bytes libxml2 writes for such a tree in UTF-8 without formatting, in one pass.
std::string WritePlain(xmlDocPtr doc) {
    std::string out = "<?xml version=\"";
    out += doc->version != nullptr ? reinterpret_cast<const char*>(doc->version) : "1.0";
    out += "\" encoding=\"UTF-8\"";
    // Other values of `standalone` mean that the declaration did not state it, and nothing is
    // written.
    if (doc->standalone == 0)
        out += " standalone=\"no\"";
    else if (doc->standalone == 1)
        out += " standalone=\"yes\"";
    out += "?>\n";
    for (xmlNodePtr top = doc->children; top != nullptr; top = top->next) {
        xmlNodePtr n = top;
        while (true) {
            if (n->type == XML_ELEMENT_NODE) {
                out += '<';
                out += reinterpret_cast<const char*>(n->name);
                if (n->children != nullptr) {
                    out += '>';
                    n = n->children;
                    continue;
                }
                out += "/>";
            } else {
                AppendNode(out, n);
            }
            // Each step up closes the element whose last child was just written. For
            // <r><b>x</b><c/></r>, after "x" it closes b and finds c; after "<c/>" it closes r and
            // stops at `top`.
            while (n != top && n->next == nullptr) {
                n = n->parent;
                out += "</";
                out += reinterpret_cast<const char*>(n->name);
                out += '>';
            }
            if (n == top)
                break;
            n = n->next;
        }
        out += '\n';
    }
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may fail to reach the file only then.
    return std::fclose(f) == 0 && written;
}

}  // namespace

// The target is replaced only after a complete write, so a failed save leaves the previous file in
// place.
bool XmlDocument::Save(const std::string& path, std::string* error) const {
    // The temporary file stands beside the target because rename cannot cross file systems.
    // mkstemp replaces the six X characters in `name` to make it unique.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (error != nullptr)
            *error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    const std::string temporary(name.data());
    auto* doc = static_cast<xmlDocPtr>(doc_);
    // Both writers reopen the file by name, so the descriptor was needed just to create it. The
    // final 0 turns off indenting, which would add whitespace to the content.
    const bool written = PlainTree(doc) ? WriteFile(temporary, WritePlain(doc))
                                        : xmlSaveFormatFileEnc(temporary.c_str(), doc, "UTF-8", 0) >= 0;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // The reason is taken before std::remove, which may overwrite errno. errno is used only
        // when the write succeeded and the rename failed.
        if (error != nullptr)
            *error = written ? std::strerror(errno) : "the document cannot be written";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace vorla::platform::xml
