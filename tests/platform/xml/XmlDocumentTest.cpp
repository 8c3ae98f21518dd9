// The XML document's node operations (made, changed, saved and read back) and the
// parser's refusals: no network, no DTD, no entity expansion.
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vorla::platform::xml {
namespace {

using vorla::test::ReadAll;

// Flattens a node list to its names in list order, so a single EXPECT_EQ checks count, order and
// names, and a failure prints both lists.
std::vector<std::string> Names(const std::vector<XmlNode>& nodes) {
    std::vector<std::string> names;
    for (const XmlNode& n : nodes) names.push_back(n.Name());
    return names;
}

TEST(XmlNodeTest, ADocumentMadeNodeByNodeIsSavedAndReadBack) {
    vorla::test::TempDir dir;
    auto doc = XmlDocument::Create("catalog");
    ASSERT_TRUE(doc);
    XmlNode root = doc->Root();
    EXPECT_EQ(root.Name(), "catalog");
    EXPECT_EQ(root.Type(), XmlNodeType::Element);
    EXPECT_TRUE(root.Children().empty());

    XmlNode record = doc->CreateElement("record");
    XmlNode title = doc->CreateElement("title");
    // Text goes in raw, markup characters included. Escaping belongs to the saved bytes, checked
    // below as `&amp;` and `&lt;1&gt;`, and loading undoes it.
    XmlNode text = doc->CreateText("Tom & Jerry <1>");
    ASSERT_TRUE(record && title && text);
    EXPECT_EQ(text.Type(), XmlNodeType::Text);
    EXPECT_EQ(text.Name(), "");
    // A created node hangs nowhere until it is appended, and Parent() then gives a node that tests
    // false.
    EXPECT_FALSE(record.Parent());
    ASSERT_TRUE(doc->Append(title, text));
    ASSERT_TRUE(doc->Append(record, title));
    ASSERT_TRUE(doc->Append(record, doc->CreateText(" and more")));
    ASSERT_TRUE(doc->Append(root, record));
    EXPECT_EQ(record.Parent(), root);
    EXPECT_EQ(Names(root.ChildElements()), std::vector<std::string>{"record"});
    ASSERT_EQ(record.Children().size(), 2u);  // the element and the text, kept apart
    // Text() joins the text of the whole subtree in document order: "Tom & Jerry <1>" from inside
    // title, then " and more" from record's own text node.
    EXPECT_EQ(record.Text(), "Tom & Jerry <1> and more");
    EXPECT_EQ(title.Text(), "Tom & Jerry <1>");

    const std::string path = (dir.path() / "catalog.xml").string();
    // Puts a file at the path first, so Save has to replace existing content. The temporary stream
    // closes at the semicolon, so its bytes are written before Save runs.
    std::ofstream(path) << "old";
    ASSERT_TRUE(doc->Save(path));
    const std::string saved = ReadAll(path);
    EXPECT_NE(saved.find("Tom &amp; Jerry &lt;1&gt;"), std::string::npos) << saved;

    auto again = XmlDocument::Load(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Root().Name(), "catalog");
    ASSERT_EQ(again->Root().ChildElements("record").size(), 1u);
    EXPECT_EQ(again->Root().ChildElements("record")[0].ChildElements("title")[0].Text(), "Tom & Jerry <1>");
}

TEST(XmlNodeTest, AppendMovesRemoveFreesAndBothRefuseWhatWouldBreakTheTree) {
    auto doc = XmlDocument::Parse("<r><a><b/></a><c/>text</r>");
    ASSERT_TRUE(doc);
    XmlNode root = doc->Root();
    XmlNode a = root.ChildElements("a")[0];
    XmlNode b = a.ChildElements("b")[0];
    XmlNode c = root.ChildElements("c")[0];
    // The source has no blanks between its tags, so root's children are exactly a, c and the text.
    // An indented source could add whitespace text nodes and shift the index 2 used below.
    EXPECT_EQ(root.Children().size(), 3u);
    EXPECT_EQ(root.Children()[2].Type(), XmlNodeType::Text);

    // Moved, not copied.
    ASSERT_TRUE(doc->Append(c, b));
    EXPECT_TRUE(a.Children().empty());
    EXPECT_EQ(b.Parent(), c);

    EXPECT_FALSE(doc->Append(b, c));     // under its own descendant
    EXPECT_FALSE(doc->Append(c, c));     // under itself
    EXPECT_FALSE(doc->Append(a, root));  // the document element
    // Index 2 is still the text: moving b from a to c left root's own child list alone.
    EXPECT_FALSE(doc->Append(root.Children()[2], a));  // a text node is no parent
    EXPECT_FALSE(doc->Append(root, XmlNode()));
    // Nodes belong to the document that made them, so mixing two documents is refused in both
    // directions, as parent and as child.
    auto other = XmlDocument::Create("other");
    EXPECT_FALSE(doc->Append(root, other->Root()));
    EXPECT_FALSE(other->Append(other->Root(), a));
    EXPECT_EQ(b.Parent(), c);  // nothing changed

    // Each string breaks XML's rule for names: empty, a leading digit, a blank, a markup
    // character, a quote. The refusal comes back as a node that tests false.
    for (const char* bad : {"", "1st", "a b", "a<b", "x\"y"}) EXPECT_FALSE(doc->CreateElement(bad)) << bad;
    EXPECT_FALSE(XmlDocument::Create("no good"));

    EXPECT_FALSE(doc->Remove(root));
    // The handles c and b are not used after this, since their nodes go with the removal.
    ASSERT_TRUE(doc->Remove(c));  // with b under it
    EXPECT_EQ(Names(root.ChildElements()), std::vector<std::string>{"a"});
    // Made and removed before it was ever appended, or never appended at all.
    XmlNode loose = doc->CreateElement("loose");
    ASSERT_TRUE(doc->Append(loose, doc->CreateText("x")));
    EXPECT_TRUE(doc->Remove(loose));
    // The results are dropped on purpose: these nodes have no parent, so no tree walk from the
    // root reaches them. No expectation here can see a leak; a leak checker would.
    doc->CreateElement("never");
    doc->CreateText("never");
}

// A file and a local listener the parser must not reach.
class HostileDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        secretPath_ = (dir_.path() / "secret.txt").string();
        std::ofstream(secretPath_) << "SECRET-CONTENT";
        dtdPath_ = (dir_.path() / "outside.dtd").string();
        // Loading this DTD would show in two ways: the entity in the text of r, the default
        // attribute only in the saved markup.
        std::ofstream(dtdPath_) << "<!ENTITY fromDtd \"DTD-LOADED\">\n<!ATTLIST r added CDATA \"DTD-DEFAULT\">\n";
        // Non-blocking, so that accept() in SomeoneConnected returns -1 at once when nobody came,
        // where a blocking socket would hang the test.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(listener_, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still zero here, so the system picks a free one, and getsockname below reads
        // it back for the URLs.
        ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener_, 4), 0);
        socklen_t length = sizeof address;
        ASSERT_EQ(::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT ended SetUp early, and then listener_ may still be -1.
        if (listener_ >= 0)
            ::close(listener_);
    }
    // The system completes connections into the listen queue without an accept(), so asking once
    // after all the parsing still catches an earlier attempt. Each call takes one connection off
    // the queue.
    bool SomeoneConnected() {
        const int peer = ::accept(listener_, nullptr, nullptr);
        if (peer < 0)
            return false;
        ::close(peer);
        return true;
    }

    vorla::test::TempDir dir_;
    std::string secretPath_, dtdPath_;
    int listener_ = -1;
    int port_ = 0;
};

TEST_F(HostileDocumentTest, NoNetworkNoDtdAndNoEntityExpansion) {
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/x.dtd";
    const std::string documents[] = {
        // An external entity naming a local file and one on the network.
        "<!DOCTYPE r [<!ENTITY file SYSTEM \"file://" + secretPath_ + "\"><!ENTITY net SYSTEM \"" + url +
            "\">]><r>&file;&net;</r>",
        // An external DTD on disk and one on the network.
        "<!DOCTYPE r SYSTEM \"file://" + dtdPath_ + "\"><r>&fromDtd;</r>",
        "<!DOCTYPE r SYSTEM \"" + url + "\"><r>plain</r>",
        // Internal entities, nested a thousandfold.
        "<!DOCTYPE r [<!ENTITY a \"AAAAAAAAAA\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;</r>",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        std::string error;
        auto doc = XmlDocument::Parse(text, &error);
        // A refused document passes as well: what matters is that an accepted one holds nothing
        // from outside.
        if (doc) {
            const std::string all = doc->Root().Text();
            EXPECT_EQ(all.find("SECRET"), std::string::npos);
            EXPECT_EQ(all.find("DTD-LOADED"), std::string::npos);
            // Ten letters in a, ten a's in b and ten b's in c would make 1000 letters. Four in a
            // row already betray the expansion of a single a.
            EXPECT_EQ(all.find("AAAA"), std::string::npos);
            for (const XmlNode& n : doc->Root().Children())
                EXPECT_TRUE(n.Type() == XmlNodeType::EntityReference || n.Type() == XmlNodeType::Text);
            // Saved and read back, nothing was pulled in either.
            const std::string path = (dir_.path() / "again.xml").string();
            ASSERT_TRUE(doc->Save(path));
            const std::string saved = ReadAll(path);
            EXPECT_EQ(saved.find("SECRET"), std::string::npos);
            // Looked for in the file because an attribute's default value is not part of Text().
            EXPECT_EQ(saved.find("DTD-DEFAULT"), std::string::npos);
        }
    }
    EXPECT_FALSE(SomeoneConnected());
    EXPECT_FALSE(XmlDocument::Parse("<r><unclosed></r>"));
    EXPECT_FALSE(XmlDocument::Parse(""));
}

// The size limit makes every write past 10 bytes fail, as a full disk would, for root too.
TEST(XmlSaveTest, AFailedSaveLeavesTheOldFile) {
    vorla::test::TempDir dir;
    const std::string path = (dir.path() / "kept.xml").string();
    std::ofstream(path) << "<old/>";
    auto doc = XmlDocument::Create("new");
    // 500 letters put the output far past the 10-byte limit set below.
    doc->Append(doc->Root(), doc->CreateText(std::string(500, 'n')));
    {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that Save can report.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit drops. The hard limit stays, so the old value can be restored
        // without privileges.
        limited.rlim_cur = 10;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The result is kept and checked only after limit and handler are back, because a failure
        // message written to a file would hit the limit too.
        const bool saved = doc->Save(path);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
        EXPECT_FALSE(saved);
    }
    // A target truncated or partly written by the failed save would differ from these six bytes.
    EXPECT_EQ(ReadAll(path), "<old/>");
    // kept.xml is a regular file, so nothing can be created beneath it: this save fails on the
    // path, not on the size.
    EXPECT_FALSE(doc->Save((dir.path() / "kept.xml" / "below-a-file.xml").string()));
    // The same document saves once the limit is gone, so a failed save does not spoil it.
    ASSERT_TRUE(doc->Save(path));
    EXPECT_NE(ReadAll(path).find("<new>nnn"), std::string::npos);
}

// libxml2's own parse and save of the same text, the bytes a saved file has always had.
std::string SavedByLibxml(const std::string& text, const std::string& path) {
    // Entity substitution is not requested, so references stay as nodes and are written back as
    // references. The other two flags keep the parser from printing messages.
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The bracketed markers cannot equal a saved document, so a failure here shows up as a
    // mismatch in the caller.
    if (doc == nullptr)
        return "(not parsed)";
    // The call returns a byte count, or -1 on failure. Format 0 adds no indentation, and the
    // output is UTF-8 whatever the input declared, as with the ISO-8859-1 text below.
    const bool saved = xmlSaveFormatFileEnc(path.c_str(), doc, "UTF-8", 0) >= 0;
    xmlFreeDoc(doc);
    return saved ? ReadAll(path) : "(not saved)";
}

// A saved document is byte for byte what libxml2's writer gives, for the plain trees
// written directly and for what is handed to libxml2 (attributes, namespaces, DTDs, ...).
TEST(XmlSaveTest, SavedBytesAreThoseOfLibxml) {
    const std::vector<std::string> texts = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tab17><remarks>N</remarks><group/></tab17>\n",
        "<r>a &amp; b &lt; c &gt; d \"q\" 'a'</r>",
        "<r>\r\n line &#13; cr\ttab <e></e><e> </e>\n</r>",
        "<?xml version=\"1.0\" standalone=\"yes\"?><r/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><r>x</r>",
        "<!-- before --><r><!--in--><e/><!----></r><!-- after -->",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xD0\x9A\xD0\xB8\xD1\x80 \xE6\xBC\xA2\xE5\xAD\x97 &#x1F600; &#160;</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xFC\xE9</r>",
        "<r a=\"1 &quot; 2\"><e b='x&#10;y'/></r>",
        "<r xmlns=\"urn:x\"><p:e xmlns:p=\"urn:p\">t</p:e></r>",
        "<?pi data?><r/>",
        "<r><![CDATA[a]]]]><![CDATA[>b <c>]]></r>",
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;&amp;</r>",
        "<?xml version=\"1.1\"?><r/>",
        std::string("<r>") + [] {
            std::string deep;
            for (int i = 0; i < 200; ++i) deep += "<d" + std::to_string(i % 3) + ">\n ";
            // Counts down so the tags close in reverse order: the last one opened is d1 (199 % 3),
            // and it closes first.
            for (int i = 199; i >= 0; --i) deep += "</d" + std::to_string(i % 3) + ">";
            return deep;
        }() + "</r>",
    };
    vorla::test::TempDir dir;
    const std::string ours = (dir.path() / "ours.xml").string(), theirs = (dir.path() / "theirs.xml").string();
    for (const std::string& text : texts) {
        // Cut to 80 bytes because the nested text runs to over 2000.
        SCOPED_TRACE(text.substr(0, 80));
        auto doc = XmlDocument::Parse(text);
        if (!doc) {
            // Parse may refuse only what libxml2 refuses too.
            EXPECT_EQ(SavedByLibxml(text, theirs), "(not parsed)");
            continue;
        }
        ASSERT_TRUE(doc->Save(ours));
        EXPECT_EQ(ReadAll(ours), SavedByLibxml(text, theirs));
    }
    // A document changed node by node: its output read and written again by libxml2 is
    // the same, so nothing was left unescaped or out of place.
    auto made = XmlDocument::Create("table");
    XmlNode line = made->CreateElement("line");
    made->Append(made->Root(), line);
    made->Append(line, made->CreateText("a<b>&c\r\n\"d\" \xC3\xBC"));
    // An empty text node must leave no trace in the output, since reading the file back would not
    // recreate it.
    made->Append(line, made->CreateText(""));
    made->Append(made->Root(), made->CreateElement("empty"));
    made->Append(made->Root(), made->CreateText("tail"));
    ASSERT_TRUE(made->Save(ours));
    const std::string saved = ReadAll(ours);
    // The saved bytes are themselves the input here. A bare & would give "(not parsed)", and a raw
    // carriage return would be read as a line feed and come out different.
    EXPECT_EQ(saved, SavedByLibxml(saved, theirs));
    // The carriage return is written as a character reference because a parser turns a literal CR
    // LF into LF. Quotes need no escaping in text.
    EXPECT_NE(saved.find("a&lt;b&gt;&amp;c&#13;\n\"d\""), std::string::npos);
}

}  // namespace
}  // namespace vorla::platform::xml
