// The tag service path against the loopback SOAP stand-in; the tag fields come
// from C0189 through the stand-in server.
#include "devices/DevicesFixture.h"
#include "devices/RfidMediaReader.h"
#include "devices/TagServiceClient.h"
#include "requests/RfidItemServices.h"
#include "support/devices/TagServiceStandIn.h"

namespace vorla::devices {
namespace {

using requests::C0189Record;
using Strings = std::vector<std::string>;
using vorla::test::Entries;

class RfidTagServiceTest : public vorla::test::DevicesFixture {
  protected:
    // Vendor "3M" is what leads Execute to the tag service. The first item has two tags and there
    // is a second item, so a test can tell the first item's first tag from any other choice.
    void SetUp() override {
        DevicesFixture::SetUp();
        ASSERT_TRUE(service.Start());
        ProgramSetting("RfidMedia", "ActivateReader", "Y");
        CommonSetting("RfidMedia", "Vendor", "3M");
        CommonSetting("RfidMedia", "TagServiceUrl", service.Url());
        service.SetItems(
            {{"item-1", {{"tag-1a", false}, {"tag-1b", false}}}, {"item-2", {{"tag-2", false}}}});
    }
    // The service goes down before the base takes away the surroundings.
    void TearDown() override {
        service.Stop();
        DevicesFixture::TearDown();
    }
    // Returns the first call of that name, even when later ones exist, and an empty text if there
    // was none, in which no search for an element succeeds.
    std::string CallXml(const std::string& operation) const {
        for (const auto& call : service.Calls())
            if (call.operation == operation)
                return call.xml;
        return {};
    }
    vorla::test::TagServiceStandIn service;
};

TEST_F(RfidTagServiceTest, CheckInAndOutSetTheSecurityOfTheFirstItemsFirstTag) {
    // A successful run makes three calls and no DisconnectReader; the next run connects again.
    // That is why the second check-in brings the total to six and its security call has index 5.
    RfidMediaReader reader;
    EXPECT_EQ(reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr), 0);
    EXPECT_EQ(service.Operations(), (Strings{"ConnectReader", "GetItems", "SetTagSecurity"}));
    // Index 2 is SetTagSecurity, after the connection and the list of items. Check-in switches
    // security on, check-out off.
    EXPECT_EQ(service.Calls()[2].tagId, "tag-1a");
    EXPECT_TRUE(service.Calls()[2].secured);
    EXPECT_EQ(Boxes(), (Strings{Text("RfidSuccess")}));

    // A tag already secured is sent all the same.
    service.SetItems({{"item-1", {{"tag-1a", true}}}});
    EXPECT_EQ(reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr), 0);
    EXPECT_EQ(service.Calls().size(), 6u);
    EXPECT_TRUE(service.Calls()[5].secured);

    // The check-out is judged by the last call. The XML below is still that of the first check-in,
    // since CallXml stops at the first match, and so it reads "true".
    EXPECT_EQ(reader.Execute("LIB01", 1, 1, kRfidCheckOut, nullptr), 0);
    EXPECT_FALSE(service.Calls().back().secured);
    const std::string xml = CallXml("SetTagSecurity");
    EXPECT_NE(
        xml.find("<ns1:SetTagSecurity><ns1:tagId>tag-1a</ns1:tagId><ns1:isSecured>true</ns1:isSecured>"),
        std::string::npos)
        << xml;

    // Read label: no service call.
    const auto calls = service.Calls().size();
    reader.Execute("LIB01", 1, 1, kRfidReadLabel, nullptr);
    EXPECT_EQ(service.Calls().size(), calls);
}

// Fields come as triples of name, value and type letter. "I" is sent as an unsigned 32-bit integer
// and "S" as a string, each with its schema type on the value; an empty letter gives the type Null
// and a value without that attribute.
TEST_F(RfidTagServiceTest, AnUpdateWritesTheServersFieldsTypedInOrder) {
    Reply<C0189Record>("GET", [](C0189Record& r) {
        r.count = 3;
        r.data = Entries({"Parts", "123", "I", "Title", "Moby Dick", "S", "Note", "x", ""}, false);
    });
    RfidMediaReader reader;
    EXPECT_EQ(reader.Execute("LIB01", 4711, 2, kRfidUpdateItem, nullptr), 0);
    EXPECT_EQ(service.Operations(), (Strings{"ConnectReader", "GetItems", "WriteTag"}));
    // The three fields are compared as one text, so their order, their nesting and their
    // attributes all count.
    const std::string xml = CallXml("WriteTag");
    const std::string fields =
        "<ns6:Fields>"
        "<ns6:TagField><ns6:Name>Parts</ns6:Name><ns6:Type>UnsignedInteger32</ns6:Type>"
        "<ns6:Value xsi:type=\"xsd:unsignedInt\">123</ns6:Value></ns6:TagField>"
        "<ns6:TagField><ns6:Name>Title</ns6:Name><ns6:Type>String</ns6:Type>"
        "<ns6:Value xsi:type=\"xsd:string\">Moby Dick</ns6:Value></ns6:TagField>"
        "<ns6:TagField><ns6:Name>Note</ns6:Name><ns6:Type>Null</ns6:Type><ns6:Value>x</ns6:Value></"
        "ns6:TagField>"
        "</ns6:Fields>";
    EXPECT_NE(xml.find(fields), std::string::npos) << xml;
    // Element order of the Tag after its fields.
    const auto at = [&](const std::string& s) { return xml.find(s); };
    // The elements of a tag follow a fixed order, which these comparisons of positions check pair
    // by pair. The tag goes out as secured although the service holds it as not secured: an update
    // sets that too.
    EXPECT_LT(at("<ns6:Fields>"), at("<ns6:FirstSeen>"));
    EXPECT_LT(at("<ns6:FirstSeen>"), at("<ns6:Id>tag-1a</ns6:Id>"));
    EXPECT_LT(at("<ns6:Id>tag-1a</ns6:Id>"), at("<ns6:IsSecuritySupported>true</ns6:IsSecuritySupported>"));
    EXPECT_LT(at("<ns6:IsSecuritySupported>"), at("<ns6:IsTagSecured>true</ns6:IsTagSecured>"));
    EXPECT_LT(at("<ns6:IsTagSecured>"), at("<ns6:TagFormat>4</ns6:TagFormat>"));
    EXPECT_LT(at("<ns6:TagFormat>"), at("<ns6:Type>Item</ns6:Type></ns1:tag>"));
    // The search gives npos when a text is absent, so these two elements must be left out
    // altogether, not sent empty.
    EXPECT_EQ(at("TagFormatName"), std::string::npos);
    EXPECT_EQ(at("Description"), std::string::npos);
}

// Name and value are longer than 2,000 characters each, so that a buffer of fixed size on the way
// would show as a cut text.
TEST_F(RfidTagServiceTest, LongNamesAndValuesPassWhole) {
    const std::string name(2100, 'n'), value(2500, 'v');
    Reply<C0189Record>("GET", [&](C0189Record& r) {
        r.count = 1;
        r.data = Entries({name, value, "S"}, false);
    });
    RfidMediaReader reader;
    EXPECT_EQ(reader.Execute("LIB01", 1, 1, kRfidUpdateItem, nullptr), 0);
    const std::string xml = CallXml("WriteTag");
    EXPECT_NE(xml.find("<ns6:Name>" + name + "</ns6:Name>"), std::string::npos);
    EXPECT_NE(xml.find(">" + value + "</ns6:Value>"), std::string::npos);
}

// A count of 0 is a valid answer, not a damaged one: the tag is written with no fields. Both
// spellings of an empty element mean the same in XML, so either passes.
TEST_F(RfidTagServiceTest, AnEmptyReplyWritesAnEmptyFieldArray) {
    Reply<C0189Record>("GET", [](C0189Record& r) { r.count = 0; });
    RfidMediaReader reader;
    EXPECT_EQ(reader.Execute("LIB01", 1, 1, kRfidUpdateItem, nullptr), 0);
    const std::string xml = CallXml("WriteTag");
    EXPECT_TRUE(xml.find("<ns6:Fields></ns6:Fields>") != std::string::npos ||
                xml.find("<ns6:Fields/>") != std::string::npos)
        << xml;
}

struct FailureCase {
    const char* name;
    std::function<void(vorla::test::TagServiceStandIn&)> script;
    int operation;
    Strings operations;
    std::string message;
};

TEST_F(RfidTagServiceTest, EachFailureShowsItsMessageAndDisconnects) {
    using S = vorla::test::TagServiceStandIn;
    // After a connection each trace ends in DisconnectReader, whereas a failed ConnectReader
    // leaves nothing to disconnect. The later the fault, the longer the trace before it.
    const std::vector<FailureCase> cases = {
        {"connect fault",
         [](S& s) { s.FaultOn("ConnectReader"); },
         kRfidCheckIn,
         {"ConnectReader"},
         Text("Rfid3MNoConnect")},
        {"empty pad",
         [](S& s) { s.SetItems({}); },
         kRfidCheckIn,
         {"ConnectReader", "GetItems", "DisconnectReader"},
         Text("Rfid3MNoItem")},
        {"item without tags",
         [](S& s) {
             s.SetItems({{"item-1", {}}});
         },
         kRfidCheckOut,
         {"ConnectReader", "GetItems", "DisconnectReader"},
         Text("Rfid3MNoItem")},
        {"huge array",
         [](S& s) {
             // Ten items more than kMaxOccurs. The list is refused as a whole with the same
             // message as an empty pad; its first item is not used.
             std::vector<vorla::test::StandInItem> many(TagServiceClient::kMaxOccurs + 10,
                                                        {"i", {{"t", false}}});
             s.SetItems(many);
         },
         kRfidCheckOut,
         {"ConnectReader", "GetItems", "DisconnectReader"},
         Text("Rfid3MNoItem")},
        {"security fault",
         [](S& s) { s.FaultOn("SetTagSecurity"); },
         kRfidCheckIn,
         {"ConnectReader", "GetItems", "SetTagSecurity", "DisconnectReader"},
         Text("Rfid3MTagSecure")},
        {"write fault",
         [](S& s) { s.FaultOn("WriteTag"); },
         kRfidUpdateItem,
         {"ConnectReader", "GetItems", "WriteTag", "DisconnectReader"},
         Text("Rfid3MWriteItem")},
    };
    // The fields must be obtainable for the "write fault" case, or the run would end before it
    // reached WriteTag.
    Reply<C0189Record>("GET", [](C0189Record& r) { r.count = 0; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vorla::test::TagServiceStandIn standIn;
        ASSERT_TRUE(standIn.Start());
        standIn.SetItems({{"item-1", {{"tag-1", false}}}});
        // Runs after the default item is set, so a case can replace the items.
        c.script(standIn);
        CommonSetting("RfidMedia", "TagServiceUrl", standIn.Url());
        const auto before = Boxes().size();
        RfidMediaReader reader;
        EXPECT_NE(reader.Execute("LIB01", 1, 1, c.operation, nullptr), 0);
        standIn.Stop();
        EXPECT_EQ(standIn.Operations(), c.operations);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back(), c.message);
    }
}

// Two layers report in turn: first the failed request with the server's text, then the reader with
// its own write message. The fields are fetched after GetItems, so the connection is already open
// and must be closed, and WriteTag is not sent.
TEST_F(RfidTagServiceTest, AServerFailureShowsItsErrorThenTheWriteMessage) {
    Status("C0189", "GET", 16, "No tag data");
    RfidMediaReader reader;
    EXPECT_NE(reader.Execute("LIB01", 1, 1, kRfidUpdateItem, nullptr), 0);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("No tag data"), std::string::npos);
    EXPECT_EQ(boxes[1], Text("Rfid3MWriteItem"));
    EXPECT_EQ(service.Operations(), (Strings{"ConnectReader", "GetItems", "DisconnectReader"}));
}

// A field list that breaks off part way is refused whole: a tag written with
// only its first fields would pass for a good one at the gate.
TEST_F(RfidTagServiceTest, ADamagedFieldListWritesNothing) {
    const std::pair<const char*, std::function<void(C0189Record&)>> cases[] = {
        {"cut in a value",
         [](C0189Record& r) {
             // Two triples are promised. The second has its name, but the text breaks off where
             // its value should be.
             r.count = 2;
             r.data = Entries({"Parts", "123", "I"}, false) + "0005Title" + "9999";
         }},
        {"fewer triples than announced",
         [](C0189Record& r) {
             // Here the text itself is sound: one whole triple and then the end. Only the count of
             // 3 shows that two are missing, so the reader has to compare the two.
             r.count = 3;
             r.data = Entries({"Parts", "123", "I"}, false);
         }},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        Reply<C0189Record>("GET", reply);
        // Both cases share the fixture's service, so only the operations from this index on belong
        // to the current one.
        const auto calls = service.Calls().size();
        const auto before = Boxes().size();
        RfidMediaReader reader;
        EXPECT_NE(reader.Execute("LIB01", 1, 1, kRfidUpdateItem, nullptr), 0);
        Strings operations;
        for (std::size_t i = calls; i < service.Calls().size(); ++i) operations.push_back(service.Calls()[i].operation);
        EXPECT_EQ(operations, (Strings{"ConnectReader", "GetItems", "DisconnectReader"}));
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), before + 2);
        // The first box names the damaged data, the second the failed write, in the same order as
        // after a refused request.
        EXPECT_EQ(boxes[before], Text("RfidTagDataBroken"));
        EXPECT_EQ(boxes[before + 1], Text("Rfid3MWriteItem"));
    }
}

// A stopped service, a machine elsewhere and a host name that merely begins with "localhost" all
// end in the same message, so the desk sees one text for them.
TEST_F(RfidTagServiceTest, AServiceThatIsDownOrElsewhereCannotConnect) {
    // The address is taken while the service is still running, so that the first case is a right
    // address with nobody listening.
    const std::string url = service.Url();
    service.Stop();
    for (const std::string& u : {url, std::string("http://192.0.2.1:21645/TagService"),
                                 std::string("http://localhost.example.org/TagService")}) {
        SCOPED_TRACE(u);
        CommonSetting("RfidMedia", "TagServiceUrl", u);
        const auto before = Boxes().size();
        RfidMediaReader reader;
        EXPECT_NE(reader.Execute("LIB01", 1, 1, kRfidCheckIn, nullptr), 0);
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back(), Text("Rfid3MNoConnect"));
    }
}

// The host must be a loopback one as a whole: the name localhost, an address in the 127 range or
// the IPv6 loopback. A name that only starts like one is refused, as are a user part, another
// scheme and an empty text. The port may be left out.
TEST(TagServiceAddress, OnlyThisMachineIsAccepted) {
    for (const char* url : {"http://localhost:21645/TagService", "http://127.0.0.1:80/x",
                            "http://[::1]:21645/T", "http://127.1.2.3/TagService"})
        EXPECT_TRUE(RfidMediaReader::IsLoopbackUrl(url)) << url;
    for (const char* url : {"https://localhost/x", "http://10.0.0.1/x", "http://localhost.evil/x",
                            "http://user@localhost/x", "http://127.0.0.1.example/x", "http://[::2]/x", ""})
        EXPECT_FALSE(RfidMediaReader::IsLoopbackUrl(url)) << url;
}

TEST(TagServiceStall, AStalledCallFailsWithinItsBound) {
    vorla::test::TagServiceStandIn service;
    ASSERT_TRUE(service.Start());
    service.StallOn("ConnectReader");
    // The client is used directly, without the reader and its settings.
    TagServiceClient client(service.Url(), 1, 1);
    EXPECT_FALSE(client.ConnectReader());
    service.Stop();
    // The stalled call was received and recorded, so the failure above comes from the missing
    // answer and not from a connection that was never made.
    EXPECT_EQ(service.Operations(), (Strings{"ConnectReader"}));
}

TEST(TagServiceItems, ItemsAndTagsComeFromAFile) {
    vorla::test::TempDir dir;
    const auto path = dir.path() / "items.txt";
    // A tag line belongs to the item line above it, so A has two tags and B none. The temporary
    // stream closes with the statement, before LoadItems opens the file.
    std::ofstream(path) << "item A\ntag A1 1\ntag A2 0\nitem B\n";
    vorla::test::TagServiceStandIn service;
    ASSERT_TRUE(service.LoadItems(path.string()));
    ASSERT_TRUE(service.Start());
    TagServiceClient client(service.Url());
    std::string tag;
    // Asked without a ConnectReader call before it. The answer is the first tag of the first item,
    // here A1.
    EXPECT_TRUE(client.FirstItemTagId(tag));
    EXPECT_EQ(tag, "A1");
    bool connected = false;
    EXPECT_TRUE(client.IsConnected(connected));
    EXPECT_TRUE(connected);
}

}  // namespace
}  // namespace vorla::devices
