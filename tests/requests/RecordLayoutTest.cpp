// Every shape a record takes, declared once, checked by offset and round trip.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "requests/FieldCodec.h"
#include "requests/ServiceRecord.h"

namespace vorla::requests {
namespace {

// Declares small structs that nest inside one large record, then checks that offsets, widths,
// packing and reading all follow from the order of each struct's Fields(). Values reach the image
// through Pack and come back from it through Unpack; Clear and ReleaseImage bring both sides to
// the empty form. The body starts at 2255, after the common header. The tests on rows of numbers
// use bare layouts without a header and compare the group reader with the single-field reader.
struct Note {
    std::string flag;
    std::array<std::string, 2> lines;  // an array inside a group row
    static constexpr auto Fields() {
        return FieldList(Text("flag", 1, &Note::flag), Text("lines", 3, &Note::lines));
    }
};

// A row takes 19 bytes: level 1, key 4, and two notes of 1 + 2 * 3 = 7 each.
struct Entry {
    long level = 0;
    std::string key;
    std::array<Note, 2> notes;  // a group inside a group
    static constexpr auto Fields() {
        return FieldList(Number("level", 1, &Entry::level), Text("key", 4, &Entry::key),
                         Group("notes", &Entry::notes));
    }
};

// Used through Columns, so the four stamps come first and the four numbers after them. The numbers
// therefore start at 11357 + 4 * 2 = 11365, not two bytes after the first stamp.
struct FileColumn {
    std::string stamp;
    long number = 0;
    static constexpr auto Fields() {
        return FieldList(Text("stamp", 2, &FileColumn::stamp), Number("number", 3, &FileColumn::number));
    }
};

struct Printout {
    long setup = 0;
    std::string file;
    static constexpr auto Fields() {
        return FieldList(Number("setup", 2, &Printout::setup), Text("file", 5, &Printout::file));
    }
};

struct ShapesRecord : Record<ShapesRecord> {
    static constexpr std::string_view kServiceCode = "T9999";
    // Stated apart from Fields(), so a change to any width has to be made in both places; the
    // offsets test compares this length with the one the declaration adds up to.
    static constexpr int kWireLength = 11386;

    std::string name;
    long count = 0;
    vorla::Money amount{};
    double whole = 0;
    std::string key;
    std::string raw;
    std::array<long, 1000> documents{};  // thousands of nine-digit numbers
    Printout printout;
    std::array<Entry, 3> entries;
    std::array<FileColumn, 4> files;
    std::array<std::string, 3> codes;  // parallel arrays
    std::array<std::string, 3> names;

    // The order here is the wire order, and a field inserted or widened moves everything after it.
    // Marker names a place without taking bytes, which is why zero and amount share 2265.
    static constexpr auto Fields() {
        return FieldList(Text("name", 6, &ShapesRecord::name),              // 2255
                         Number("count", 4, &ShapesRecord::count),          // 2261
                         Marker("zero"),                                    // 2265
                         Money("amount", 10, &ShapesRecord::amount),        // 2265
                         Double("whole", 6, &ShapesRecord::whole),          // 2275
                         Exact("key", 5, &ShapesRecord::key),               // 2281
                         Raw("raw", 4, &ShapesRecord::raw),                 // 2286
                         Blank("filler", 3),                                // 2290
                         Number("documents", 9, &ShapesRecord::documents),  // 2293
                         Block("printout", &ShapesRecord::printout),        // 11293
                         Group("entries", &ShapesRecord::entries),          // 11300, 3 x 19
                         Columns("files", &ShapesRecord::files),            // 11357, 4 x 5
                         Text("codes", 2, &ShapesRecord::codes),            // 11377
                         Text("names", 1, &ShapesRecord::names));           // 11383..11386
    }
};

// A dotted name reaches into a block or group and gives the place in its first row:
// entries.notes.lines is 11300 + 5 for level and key + 1 for flag = 11306. An unknown name gives
// -1.
TEST(RecordLayoutTest, OffsetsFollowTheDeclaration) {
    ShapesRecord r;
    struct Case {
        const char* name;
        int offset;
    } cases[] = {
        {"service code", 0},
        {"return status", 48},
        {"error number", 50},
        {"extra text", 255},
        {"name", 2255},
        {"count", 2261},
        {"zero", 2265},
        {"amount", 2265},
        {"whole", 2275},
        {"key", 2281},
        {"raw", 2286},
        {"filler", 2290},
        {"documents", 2293},
        {"printout", 11293},
        {"printout.file", 11295},
        {"entries", 11300},
        {"entries.key", 11301},
        {"entries.notes", 11305},
        {"entries.notes.lines", 11306},
        {"files", 11357},
        {"files.number", 11365},
        {"codes", 11377},
        {"names", 11383},
    };
    for (const auto& c : cases) EXPECT_EQ(r.OffsetOf(c.name), c.offset) << c.name;
    EXPECT_EQ(r.OffsetOf("no such field"), -1);
    EXPECT_EQ(r.WireLength(), ShapesRecord::kWireLength);
    EXPECT_EQ(ShapesRecord::DeclaredLength(), 11386);
}

// An array or group adds its widths once, not once per row: the 1000 documents are a single 9. The
// marker contributes the 0 before amount's 10, so a reader of this table cannot take the first 0
// for its end.
TEST(RecordLayoutTest, WidthTableListsGroupFieldsOnceWithMarkersAndEnd) {
    ShapesRecord r;
    const std::vector<int> expected = {10, 10, 5, 3,  10, 10, 2, 4, 1, 200, 2000,  // header
                                       6,  4,  0, 10, 6,  5,  4, 3, 9, 2,   5,     // scalars, block
                                       1,  4,  1, 3,  2,  3,  2, 1,                // groups, columns, arrays
                                       0};
    EXPECT_EQ(r.FieldWidthTable(), expected);
}

// Clear alone is enough for Image() to show the empty form: blanks for texts, zeros for numbers
// and amounts, and the service code in the header.
TEST(RecordLayoutTest, ClearedRecordHasItsCanonicalEmptyImage) {
    ShapesRecord r;
    r.Clear();
    const std::string& image = r.Image();
    EXPECT_EQ(image.substr(0, 10), "T9999     ");
    EXPECT_EQ(image.substr(48, 6), "000000");
    EXPECT_EQ(image.substr(2255, 6), "      ");
    EXPECT_EQ(image.substr(2261, 4), "0000");
    EXPECT_EQ(image.substr(2265, 10), "0000000000");
    EXPECT_EQ(image.substr(2281, 5), "     ");  // read back raw, the blanks fill the field exactly
    EXPECT_EQ(image.substr(2293, 9000), std::string(9000, '0'));
    EXPECT_EQ(r.header.serviceCode, "T9999");
    r.key.clear();  // an empty exact text travels as zeros
    r.Pack();
    EXPECT_EQ(r.Image().substr(2281, 5), "00000");
}

// Giving back the image also empties the fields, although no Clear is called. The record stays
// usable: the next Pack writes into a full image again.
TEST(RecordLayoutTest, ARecordThatGivesBackItsImageIsItsEmptyFormAgain) {
    ShapesRecord cleared;
    cleared.Clear();
    ShapesRecord r;
    r.Clear();
    r.name = "Abcdef";
    r.count = 42;
    r.documents[7] = 123456789L;
    r.Pack();
    r.ReleaseImage();
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.documents[7], 0);
    EXPECT_EQ(r.header.serviceCode, "T9999");
    EXPECT_EQ(r.Image(), cleared.Image());
    // It packs and reads as before.
    r.name = "Xy";
    r.Pack();
    EXPECT_EQ(r.Image().substr(static_cast<std::size_t>(r.OffsetOf("name")), 2), "Xy");
    ShapesRecord in;
    in.SetImage(r.Image());
    in.Unpack();
    EXPECT_EQ(in.name, "Xy");
}

TEST(RecordLayoutTest, EveryShapeSurvivesPackAndUnpack) {
    ShapesRecord out;
    out.Clear();
    out.name = "Abcdef";
    out.count = 42;
    out.amount = *vorla::Money::Parse("12.50");
    out.whole = 777;
    out.key = "K1234";
    out.raw = "r  ";
    // Nine-digit values fill their fields without leading zeros, and each differs from its
    // neighbour, so a slip of one byte or one row shows.
    for (int i = 0; i < 1000; ++i) out.documents[static_cast<std::size_t>(i)] = 100000000L + i;
    out.printout = {3, "out.x"};
    out.entries[2].level = 2;
    out.entries[2].key = "node";
    out.entries[2].notes[1].flag = "Y";
    out.entries[2].notes[1].lines = {"ab", "cde"};
    out.files[1] = {"s1", 17};
    out.files[3] = {"s3", 999};
    out.codes = {"c1", "c2", "c3"};
    out.names = {"x", "y", "z"};
    out.Pack();

    const std::string& image = out.Image();
    // Rows of a group lie one after the other; rows of a column group column by column.
    EXPECT_EQ(image.substr(11300 + 2 * 19, 19), "2node       Yab cde");
    // The four stamps are padded on the left here, as blank, s1, blank, s3, and are followed by
    // the numbers 000, 017, 000 and 999.
    EXPECT_EQ(image.substr(11357, 20), "  s1  s3000017000999");
    EXPECT_EQ(image.substr(11377, 9), "c1c2c3xyz");
    EXPECT_EQ(image.substr(2293 + 9 * 999, 9), "100000999");

    // A second record, so the values checked below can have come from the image alone.
    ShapesRecord in;
    in.SetImage(image);
    in.Unpack();
    EXPECT_EQ(in.name, "Abcdef");
    EXPECT_EQ(in.count, 42);
    EXPECT_EQ(in.amount.Format(), "12.50");
    // The amount travels as hundredths without a decimal point, 12.50 as 1250 filled with zeros to
    // ten digits.
    EXPECT_EQ(image.substr(2265, 10), "0000001250");
    EXPECT_DOUBLE_EQ(in.whole, 777);
    EXPECT_EQ(in.key, "K1234");
    EXPECT_EQ(in.raw, "r   ");  // raw keeps the padding
    EXPECT_EQ(in.documents, out.documents);
    EXPECT_EQ(in.printout.file, "out.x");
    EXPECT_EQ(in.entries[2].notes[1].lines[1], "cde");
    EXPECT_EQ(in.files[3].number, 999);
    EXPECT_EQ(in.files[3].stamp, "s3");
    EXPECT_EQ(in.names[2], "z");
}

// Bytes a reply leaves in the filler must not return with the next request: xyz is put there, and
// a read followed by a pack writes blanks over it.
TEST(RecordLayoutTest, FillerIsPackedAsBlanksAndNeverRead) {
    ShapesRecord r;
    r.Clear();
    std::string image = r.Image();
    image.replace(2290, 3, "xyz");
    r.SetImage(image);
    r.Unpack();
    r.Pack();
    EXPECT_EQ(r.Image().substr(2290, 3), "   ");
}

// Rows of numbers alone (an order's number and sequence) are read as one run
// of digits when the whole group is digits; one foreign byte anywhere in the
// group and every field still reads as a single number field reads it.
struct OrderRow {
    long document = 0;
    long sequence = 0;
    static constexpr auto Fields() {
        return FieldList(Number("document", 9, &OrderRow::document),
                         Number("sequence", 5, &OrderRow::sequence));
    }
};
struct MixedRow {
    long flag = 0;
    long small = 0;
    long wide = 0;
    static constexpr auto Fields() {
        return FieldList(Number("flag", 1, &MixedRow::flag), Number("small", 3, &MixedRow::small),
                         Number("wide", 16, &MixedRow::wide));
    }
};
// Ten digits can exceed 32 bits, as 9999999999 does, so this row covers a value wider than the
// nine-digit case.
struct TenDigitRow {
    long number = 0;
    long count = 0;
    static constexpr auto Fields() {
        return FieldList(Number("number", 10, &TenDigitRow::number), Number("count", 2, &TenDigitRow::count));
    }
};
template <class Row>
struct RowsOf {
    std::array<Row, 7> rows{};
    static constexpr auto Fields() { return FieldList(Group("rows", &RowsOf::rows)); }
};

template <class Row>
void ExpectRowsReadAsSingleFields(const std::string& image) {
    // The whole group is read in one go here; below, each field is read again by itself from the
    // same bytes and has to agree.
    RowsOf<Row> holder;
    UnpackLayout(holder, image.data());
    std::vector<int> widths;
    AppendLayoutWidths<Row>(widths);
    std::size_t at = 0;
    for (const Row& row : holder.rows) {
        std::vector<long> got;
        // The fold visits the fields in declaration order, the order in which the widths were
        // collected, so index k means the same field in both vectors. It needs rows whose members
        // are all plain numbers.
        row.Fields().Apply([&](const auto&... f) { (got.push_back(row.*(f.member)), ...); });
        for (std::size_t k = 0; k < widths.size(); ++k) {
            ASSERT_EQ(got[k], FieldCodec::UnpackLong(image.data() + at, widths[k]))
                << "field [" << image.substr(at, static_cast<std::size_t>(widths[k])) << "] in [" << image
                << "]";
            at += static_cast<std::size_t>(widths[k]);
        }
    }
}

template <class Row>
void CheckDigitRows() {
    const std::size_t length = static_cast<std::size_t>(LayoutWidth<RowsOf<Row>>());
    std::string digits(length, '0');
    // Yields 5, 2, 9, 6, 3, 0, 7, 4, 1, 8 and repeats. Neighbouring digits differ, so a field read
    // one byte off gives another value.
    for (std::size_t i = 0; i < length; ++i) digits[i] = static_cast<char>('0' + (i * 7 + 5) % 10);
    ExpectRowsReadAsSingleFields<Row>(digits);
    // The slash and the colon are the characters just below 0 and just above 9, where a range
    // check that is off by one would fail. The braces add no terminator, so sizeof is 7 and
    // position 7 gets the blank again.
    static constexpr char kForeign[] = {' ', '-', '+', '/', ':', '\0', 'x'};
    for (std::size_t at = 0; at < length; ++at) {
        // Starts from the clean digits each time, so an image holds exactly one foreign byte.
        std::string image = digits;
        image[at] = kForeign[at % sizeof kForeign];
        ExpectRowsReadAsSingleFields<Row>(image);
        // A failed ASSERT leaves only the helper it stands in, so the loop has to stop itself or
        // it would report every later position as well.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(RecordLayoutTest, RowsOfNumbersReadAsTheirFieldsWithAnyByteInThem) {
    CheckDigitRows<OrderRow>();
    CheckDigitRows<MixedRow>();
    CheckDigitRows<TenDigitRow>();
}

// A cleared record makes its own image only when first packed or read, so the
// image it shows must not depend on the road it took to its empty form.
TEST(RecordLayoutTest, ClearedRecordShowsTheSameEmptyFormWhateverItHeldBefore) {
    ShapesRecord canonical;
    canonical.Clear();
    const std::string empty = canonical.Image();
    ASSERT_EQ(empty.size(), 11386U);

    struct Road {
        const char* name;
        // The lambdas capture nothing, which lets them convert to this plain function pointer.
        void (*before)(ShapesRecord&);
    };
    const Road roads[] = {
        {"fresh", [](ShapesRecord&) {}},
        {"cleared twice", [](ShapesRecord& r) { r.Clear(); }},
        {"filled and packed",
         [](ShapesRecord& r) {
             r.Clear();
             r.name = "Abcdef";
             r.count = 42;
             r.documents[999] = 123456789L;
             r.header.errorText = "left by a reply";
             r.Pack();
         }},
        {"given a reply image",
         [](ShapesRecord& r) {
             // Longer than the record and without a blank or zero in it, so anything Clear misses
             // would still show a 7.
             r.SetImage(std::string(20000, '7'));
             r.Unpack();
         }},
        {"packed without a clear", [](ShapesRecord& r) { r.Pack(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ShapesRecord r;
        road.before(r);
        r.Clear();
        EXPECT_EQ(r.WireLength(), 11386);
        EXPECT_EQ(r.name, "");
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(r.documents[999], 0);
        EXPECT_EQ(r.header.serviceCode, "T9999");
        EXPECT_EQ(r.header.errorText, "");
        EXPECT_EQ(r.Image(), empty);
        // Unpacking the empty form without a pack keeps the fields empty; a
        // filled pack then goes into the empty image.
        ShapesRecord unpacked;
        // The record above has already shown its image. This one takes the same road but is read
        // straight after the clear, with no call to Image() in between.
        road.before(unpacked);
        unpacked.Clear();
        unpacked.Unpack();
        EXPECT_EQ(unpacked.name, "");
        unpacked.count = 7;
        unpacked.Pack();
        // Only the four bytes of count, 2261 to 2264, may differ from the empty image.
        EXPECT_EQ(unpacked.Image().substr(0, 2261), empty.substr(0, 2261));
        EXPECT_EQ(unpacked.Image().substr(2261, 4), "0007");
        EXPECT_EQ(unpacked.Image().substr(2265), empty.substr(2265));
    }
}

// Without a Clear the image has its full length but neither a service code nor zeros in its number
// fields.
TEST(RecordLayoutTest, RecordNeverClearedIsBlankOneRecordLong) {
    ShapesRecord r;
    EXPECT_EQ(r.WireLength(), 11386);
    EXPECT_EQ(r.Image(), std::string(11386, ' '));
}

TEST(RecordLayoutTest, SetImageKeepsTheImageOneRecordLong) {
    ShapesRecord r;
    r.SetImage(std::string(20000, 'x'));
    EXPECT_EQ(r.WireLength(), 11386);
    r.SetImage("C0104");
    EXPECT_EQ(r.Image().substr(0, 6), "C0104 ");
    // The image before this was all x, so a blank at the end shows that a short text is padded out
    // and does not leave the old tail standing.
    EXPECT_EQ(r.Image().back(), ' ');
}

}  // namespace
}  // namespace vorla::requests
