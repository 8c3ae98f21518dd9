#pragma once
// Records declared as data. A record (or a row of a repeated group) lists its
// fields in wire order in a `static constexpr auto Fields()`; packing,
// unpacking, offsets, the width table and the wire length all follow from
// that list. Typed members: texts are std::string, numbers long, money
// vorla::Money, rates vorla::Rate and doubles double; a std::array member repeats its field.
//
//   struct Package {
//       std::string language, stamp, path;
//       static constexpr auto Fields() {
//           return FieldList(Text("language", 3, &Package::language),
//                            Text("stamp", 100, &Package::stamp),
//                            Text("path", 255, &Package::path));
//       }
//   };
//   ... Number("package count", 4, &C0180Record::packageCount),
//       Group("packages", &C0180Record::packages),      // std::array<Package, 10>
//
// Group lays the rows out one after the other, Columns lays them out column by
// column (every row's first field, then every row's second field, ...), Block
// embeds one row in place, Marker declares a width-0 field that is not on the
// wire, Blank a filler that is packed as blanks and never read.
//
// PlaceOf(&Row::member) gives a scalar member's offset in the row and its
// width, at compile time, so that code which needs a width (a list cut from a
// text field) takes it from the one declaration. FirstMisfit names the first
// number, money or double field whose printed value is wider than its field:
// the codec would keep only its first digits, so such a record is not sent.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <type_traits>
#include <vector>

#include "requests/FieldCodec.h"

namespace vorla::requests {

enum class Codec : unsigned char { Text, Raw, Exact, Number, Money, Double, Blank, Marker, Group, Rate };

// One declared field as a flat description: where it lies and how it repeats.
struct FieldInfo {
    std::string name;  // nested names joined with '.'
    int offset = 0;    // wire offset of the first element, from the start of the image
    int width = 0;     // width of one element
    int count = 1;     // elements
    int stride = 0;    // distance between elements on the wire
    Codec codec = Codec::Text;
};

namespace layout {

template <class T>
struct Repeat {
    using Element = T;
    static constexpr int kCount = 1;
};
template <class E, std::size_t N>
struct Repeat<std::array<E, N>> {
    using Element = E;
    static constexpr int kCount = static_cast<int>(N);
};

// The declared fields of one layout, in wire order. A plain pack rather than a
// std::tuple: a record may declare hundreds of fields, and the tuple's
// constructor constraints cost every file that packs such a record seconds
// of compile time.
template <std::size_t I, class F>
struct PackSlot {
    F field;
};
template <class Indexes, class... F>
struct PackSlots;
template <std::size_t... I, class... F>
struct PackSlots<std::index_sequence<I...>, F...> : PackSlot<I, F>... {
    constexpr explicit PackSlots(F... fields) : PackSlot<I, F>{fields}... {}
    // Calls fn with every field, in order.
    template <class Fn>
    [[gnu::always_inline]] constexpr decltype(auto) Apply(Fn&& fn) const {
        return fn(static_cast<const PackSlot<I, F>&>(*this).field...);
    }
};
template <class... F>
struct FieldPack : PackSlots<std::index_sequence_for<F...>, F...> {
    constexpr explicit FieldPack(F... fields) : PackSlots<std::index_sequence_for<F...>, F...>(fields...) {}
};

// A layout's field list made once, at compile time: packing reads its widths
// as constants, so every field's codec is chosen where the code is compiled.
template <class Row>
inline constexpr auto kFieldsOf = Row::Fields();

template <class Pack>
constexpr int WidthOf(const Pack& fields) {
    return fields.Apply([](const auto&... f) { return (0 + ... + f.WireWidth()); });
}

template <class Row>
constexpr int RowWidth() {
    return WidthOf(Row::Fields());
}

// Inlined to the end, so that each field's width is a constant where it is packed.
template <class Owner, class Pack>
[[gnu::always_inline]] inline void PackFields(const Pack& fields, const Owner& owner, char* out) {
    fields.Apply([&](const auto&... f) __attribute__((always_inline)) {
        ((f.Pack(owner, out), out += f.WireWidth()), ...);
    });
}

template <class Owner, class Pack>
[[gnu::always_inline]] inline void UnpackFields(const Pack& fields, Owner& owner, const char* in) {
    fields.Apply([&](const auto&... f) __attribute__((always_inline)) {
        ((f.Unpack(owner, in), in += f.WireWidth()), ...);
    });
}

// Reads every field of a row whose fields are all numbers of at most 16 digits
// and whose bytes have been checked to be digits alone.
template <class Owner, class Pack>
[[gnu::always_inline]] inline void UnpackKnownDigitFields(const Pack& fields, Owner& owner, const char* in) {
    fields.Apply([&](const auto&... f) __attribute__((always_inline)) {
        ((f.UnpackKnownDigits(owner, in), in += f.WireWidth()), ...);
    });
}

template <class Pack>
VORLA_LIBRARY_LOCAL void DescribeFields(const Pack& fields, std::string_view prefix, int offset, int stride, int count,
                    std::vector<FieldInfo>& out) {
    fields.Apply([&](const auto&... f) {
        ((f.Describe(prefix, offset, stride, count, out), offset += f.OffsetStep(count)), ...);
    });
}

template <class Pack>
VORLA_LIBRARY_LOCAL void AppendWidths(const Pack& fields, std::vector<int>& out) {
    fields.Apply([&](const auto&... f) { (f.AppendWidths(out), ...); });
}

template <class Owner, class Pack>
VORLA_LIBRARY_LOCAL std::string_view MisfitIn(const Pack& fields, const Owner& owner) {
    std::string_view found;
    fields.Apply([&](const auto&... f) { ((found.empty() ? (void)(found = f.Misfit(owner)) : (void)0), ...); });
    return found;
}

inline std::string JoinName(std::string_view prefix, std::string_view name) {
    if (prefix.empty())
        return std::string(name);
    std::string joined(prefix);
    joined += '.';
    joined += name;
    return joined;
}

// A text, number, money or double field, or a std::array of one.
template <class Owner, class Member>
struct ScalarField {
    using Element = typename Repeat<Member>::Element;
    static constexpr int kCount = Repeat<Member>::kCount;

    std::string_view name;
    int width;
    Codec codec;
    Member Owner::*member;

    constexpr int WireWidth() const { return width * kCount; }
    // Offset step inside a column layout: the whole column.
    constexpr int OffsetStep(int rows) const { return WireWidth() * rows; }

    [[gnu::always_inline]] void Pack(const Owner& owner, char* out) const {
        if constexpr (kCount == 1) {
            PackOne(owner.*member, out);
        } else if constexpr (std::is_same_v<Element, long>) {
            // A list of numbers in one pass over its fields.
            FieldCodec::PackLongs(out, (owner.*member).data(), kCount, width);
        } else {
            for (int i = 0; i < kCount; ++i) PackOne((owner.*member)[i], out + i * width);
        }
    }
    [[gnu::always_inline]] void Unpack(Owner& owner, const char* in) const {
        if constexpr (kCount == 1) {
            UnpackOne(owner.*member, in);
        } else if constexpr (std::is_same_v<Element, long>) {
            FieldCodec::UnpackLongs((owner.*member).data(), in, kCount, width);
        } else {
            for (int i = 0; i < kCount; ++i) UnpackOne((owner.*member)[i], in + i * width);
        }
    }
    // One zero-padded number of 1 to 16 digits: a row of nothing else reads as one run of digits.
    constexpr bool IsDigitNumber() const {
        return kCount == 1 && std::is_same_v<Element, long> && codec == Codec::Number && width >= 1 &&
               width <= 16;
    }
    [[gnu::always_inline]] void UnpackKnownDigits(Owner& owner, const char* in) const {
        if constexpr (kCount == 1 && std::is_same_v<Element, long>)
            owner.*member = FieldCodec::UnpackKnownDigits(in, width);
    }
    void Describe(std::string_view prefix, int offset, int stride, int rows,
                  std::vector<FieldInfo>& out) const {
        // Inside a column layout every row's copy of this field stands together.
        if (rows > 1)
            out.push_back({JoinName(prefix, name), offset, width, rows * kCount, width, codec});
        else
            out.push_back({JoinName(prefix, name), offset, width, kCount, width, codec});
        (void)stride;
    }
    void AppendWidths(std::vector<int>& out) const { out.push_back(width); }
    // Empty when every element fits its field, else the field's name.
    std::string_view Misfit(const Owner& owner) const {
        if constexpr (kCount == 1) {
            return FitsOne(owner.*member) ? std::string_view{} : name;
        } else {
            for (int i = 0; i < kCount; ++i)
                if (!FitsOne((owner.*member)[i]))
                    return name;
            return {};
        }
    }

  private:
    bool FitsOne(const std::string&) const { return true; }  // texts are cut, as their fields say
    bool FitsOne(long v) const { return FieldCodec::FitsLong(v, width); }
    bool FitsOne(double v) const { return FieldCodec::FitsDouble(v, width); }
    bool FitsOne(vorla::Money v) const { return FieldCodec::FitsMoney(v, width); }
    bool FitsOne(vorla::Rate v) const { return FieldCodec::FitsRate(v, width); }
    void PackOne(const std::string& v, char* out) const {
        if (codec == Codec::Exact)
            FieldCodec::PackExact(out, v, width);
        else
            FieldCodec::PackText(out, v, width);
    }
    [[gnu::always_inline]] void PackOne(long v, char* out) const { FieldCodec::PackLong(out, v, width); }
    void PackOne(double v, char* out) const { FieldCodec::PackDouble(out, v, width); }
    void PackOne(vorla::Money v, char* out) const { FieldCodec::PackMoney(out, v, width); }
    void PackOne(vorla::Rate v, char* out) const { FieldCodec::PackRate(out, v, width); }
    void UnpackOne(std::string& v, const char* in) const {
        // In place: a record unpacked again reuses its texts' storage.
        if (codec == Codec::Text)
            FieldCodec::UnpackTextTo(v, in, width);
        else
            FieldCodec::UnpackRawTo(v, in, width);
    }
    [[gnu::always_inline]] void UnpackOne(long& v, const char* in) const { v = FieldCodec::UnpackLong(in, width); }
    void UnpackOne(double& v, const char* in) const { v = FieldCodec::UnpackDouble(in, width); }
    void UnpackOne(vorla::Money& v, const char* in) const { v = FieldCodec::UnpackMoney(in, width); }
    void UnpackOne(vorla::Rate& v, const char* in) const { v = FieldCodec::UnpackRate(in, width); }
};

// A filler packed as blanks (width > 0) or a declared field that is not on the
// wire (width 0). Neither has a member.
struct EmptyField {
    std::string_view name;
    int width;
    Codec codec;

    constexpr int WireWidth() const { return width; }
    constexpr int OffsetStep(int rows) const { return width * rows; }
    constexpr bool IsDigitNumber() const { return false; }
    template <class Owner>
    void UnpackKnownDigits(Owner&, const char*) const {}
    template <class Owner>
    void Pack(const Owner&, char* out) const {
        FieldCodec::PackBlanks(out, width);
    }
    template <class Owner>
    void Unpack(Owner&, const char*) const {}
    void Describe(std::string_view prefix, int offset, int, int rows, std::vector<FieldInfo>& out) const {
        out.push_back({JoinName(prefix, name), offset, width, rows, width, codec});
    }
    void AppendWidths(std::vector<int>& out) const { out.push_back(width); }
    template <class Owner>
    std::string_view Misfit(const Owner&) const {
        return {};
    }
};

// Rows of a nested layout: one row in place (Block), rows one after the other
// (Group), or rows stored column by column (Columns).
enum class RowOrder { Block, Rows, Columns };

template <class Owner, class Member, RowOrder Order>
struct RowField {
    using Row = typename Repeat<Member>::Element;
    static constexpr int kCount = Repeat<Member>::kCount;

    std::string_view name;
    Member Owner::*member;

    static constexpr int RowWire() { return RowWidth<Row>(); }
    constexpr int WireWidth() const { return RowWire() * kCount; }
    constexpr int OffsetStep(int rows) const { return WireWidth() * rows; }
    constexpr bool IsDigitNumber() const { return false; }
    void UnpackKnownDigits(Owner&, const char*) const {}
    // Every field of a row one number of at most 16 digits (an order's number and
    // sequence): rows of them that are digits alone are checked once, as one run.
    static constexpr bool kDigitRows =
        kFieldsOf<Row>.Apply([](const auto&... f) { return (f.IsDigitNumber() && ...); });

    void Pack(const Owner& owner, char* out) const {
        if constexpr (Order == RowOrder::Block) {
            PackFields(kFieldsOf<Row>, owner.*member, out);
        } else if constexpr (Order == RowOrder::Rows) {
            for (int i = 0; i < kCount; ++i)
                PackFields(kFieldsOf<Row>, (owner.*member)[i], out + i * RowWire());
        } else {
            kFieldsOf<Row>.Apply(
                [&](const auto&... f) { ((PackColumn(f, owner, out), out += f.WireWidth() * kCount), ...); });
        }
    }
    void Unpack(Owner& owner, const char* in) const {
        if constexpr (Order == RowOrder::Block) {
            UnpackFields(kFieldsOf<Row>, owner.*member, in);
        } else if constexpr (Order == RowOrder::Rows) {
            if constexpr (kDigitRows) {
                if (field_detail::AllDigitBytes(in, static_cast<std::size_t>(WireWidth()))) {
                    for (int i = 0; i < kCount; ++i)
                        UnpackKnownDigitFields(kFieldsOf<Row>, (owner.*member)[i], in + i * RowWire());
                    return;
                }
            }
            for (int i = 0; i < kCount; ++i)
                UnpackFields(kFieldsOf<Row>, (owner.*member)[i], in + i * RowWire());
        } else {
            kFieldsOf<Row>.Apply(
                [&](const auto&... f) { ((UnpackColumn(f, owner, in), in += f.WireWidth() * kCount), ...); });
        }
    }
    void Describe(std::string_view prefix, int offset, int, int, std::vector<FieldInfo>& out) const {
        const std::string path = JoinName(prefix, name);
        out.push_back({path, offset, RowWire(), kCount, RowWire(), Codec::Group});
        if constexpr (Order == RowOrder::Columns)
            DescribeFields(Row::Fields(), path, offset, 0, kCount, out);
        else
            DescribeFields(Row::Fields(), path, offset, RowWire(), 1, out);
    }
    void AppendWidths(std::vector<int>& out) const { layout::AppendWidths(Row::Fields(), out); }
    std::string_view Misfit(const Owner& owner) const {
        if constexpr (Order == RowOrder::Block) {
            return MisfitIn(Row::Fields(), owner.*member);
        } else {
            for (int i = 0; i < kCount; ++i)
                if (auto m = MisfitIn(Row::Fields(), (owner.*member)[i]); !m.empty())
                    return m;
            return {};
        }
    }

  private:
    template <class F>
    void PackColumn(const F& f, const Owner& owner, char* out) const {
        for (int i = 0; i < kCount; ++i) f.Pack((owner.*member)[i], out + i * f.WireWidth());
    }
    template <class F>
    void UnpackColumn(const F& f, Owner& owner, const char* in) const {
        for (int i = 0; i < kCount; ++i) f.Unpack((owner.*member)[i], in + i * f.WireWidth());
    }
};

template <class M>
inline constexpr bool kIsText = std::is_same_v<typename Repeat<M>::Element, std::string>;
template <class M>
inline constexpr bool kIsNumber = std::is_same_v<typename Repeat<M>::Element, long>;
template <class M>
inline constexpr bool kIsReal = std::is_same_v<typename Repeat<M>::Element, double>;
template <class M>
inline constexpr bool kIsMoney = std::is_same_v<typename Repeat<M>::Element, vorla::Money>;
template <class M>
inline constexpr bool kIsRate = std::is_same_v<typename Repeat<M>::Element, vorla::Rate>;

}  // namespace layout

template <class... Fields>
constexpr auto FieldList(Fields... fields) {
    return layout::FieldPack<Fields...>(fields...);
}

// Two or more field lists as one, in order (a record whose common head is
// declared apart from its own fields).
template <class... A, class... B>
constexpr auto JoinFields(const layout::FieldPack<A...>& first, const layout::FieldPack<B...>& second) {
    return first.Apply([&](const A&... a) {
        return second.Apply([&](const B&... b) { return layout::FieldPack<A..., B...>(a..., b...); });
    });
}
template <class First, class Second, class... Rest>
    requires(sizeof...(Rest) > 0)
constexpr auto JoinFields(const First& first, const Second& second, const Rest&... rest) {
    return JoinFields(JoinFields(first, second), rest...);
}

// Blank-padded text, trailing blanks and tabs cut on unpacking.
template <class O, class M>
constexpr auto Text(std::string_view name, int width, M O::*member) {
    static_assert(layout::kIsText<M>, "a text field binds a std::string (or an array of them)");
    return layout::ScalarField<O, M>{name, width, Codec::Text, member};
}
// Blank-padded text read back as it stands.
template <class O, class M>
constexpr auto Raw(std::string_view name, int width, M O::*member) {
    static_assert(layout::kIsText<M>, "a raw field binds a std::string (or an array of them)");
    return layout::ScalarField<O, M>{name, width, Codec::Raw, member};
}
// Text written only when it fills the field exactly, else zeros; read back as it stands.
template <class O, class M>
constexpr auto Exact(std::string_view name, int width, M O::*member) {
    static_assert(layout::kIsText<M>, "an exact field binds a std::string (or an array of them)");
    return layout::ScalarField<O, M>{name, width, Codec::Exact, member};
}
// Zero-padded decimal number.
template <class O, class M>
constexpr auto Number(std::string_view name, int width, M O::*member) {
    static_assert(layout::kIsNumber<M>, "a number field binds a long (or an array of them)");
    return layout::ScalarField<O, M>{name, width, Codec::Number, member};
}
// Amount in whole hundredths, zero-padded.
template <class O, class M>
constexpr auto Money(std::string_view name, int width, M O::*member) {
    static_assert(layout::kIsMoney<M>, "a money field binds a vorla::Money (or an array of them)");
    return layout::ScalarField<O, M>{name, width, Codec::Money, member};
}
// Exchange rate in whole millionths, zero-padded.
template <class O, class M>
constexpr auto Rate(std::string_view name, int width, M O::*member) {
    static_assert(layout::kIsRate<M>, "a rate field binds a vorla::Rate (or an array of them)");
    return layout::ScalarField<O, M>{name, width, Codec::Rate, member};
}
// Whole number held as a double, zero-padded.
template <class O, class M>
constexpr auto Double(std::string_view name, int width, M O::*member) {
    static_assert(layout::kIsReal<M>, "a double field binds a double (or an array of them)");
    return layout::ScalarField<O, M>{name, width, Codec::Double, member};
}
// Filler: packed as blanks, never read.
constexpr auto Blank(std::string_view name, int width) {
    return layout::EmptyField{name, width, Codec::Blank};
}
// A declared field of width 0: in the width table, not on the wire.
constexpr auto Marker(std::string_view name) {
    return layout::EmptyField{name, 0, Codec::Marker};
}

// One nested row in place.
template <class O, class M>
constexpr auto Block(std::string_view name, M O::*member) {
    return layout::RowField<O, M, layout::RowOrder::Block>{name, member};
}
// A repeated group: std::array of rows, each row's fields together.
template <class O, class M>
constexpr auto Group(std::string_view name, M O::*member) {
    static_assert(layout::Repeat<M>::kCount >= 1);
    return layout::RowField<O, M, layout::RowOrder::Rows>{name, member};
}
// A repeated group stored column by column.
template <class O, class M>
constexpr auto Columns(std::string_view name, M O::*member) {
    return layout::RowField<O, M, layout::RowOrder::Columns>{name, member};
}

// Layout operations on any type with a Fields() list.
template <class Row>
constexpr int LayoutWidth() {
    return layout::RowWidth<Row>();
}
template <class Row>
VORLA_LIBRARY_LOCAL void PackLayout(const Row& row, char* out) {
    layout::PackFields(layout::kFieldsOf<Row>, row, out);
}
template <class Row>
VORLA_LIBRARY_LOCAL void UnpackLayout(Row& row, const char* in) {
    layout::UnpackFields(layout::kFieldsOf<Row>, row, in);
}
template <class Row>
VORLA_LIBRARY_LOCAL std::vector<FieldInfo> DescribeLayout(int baseOffset = 0, std::string_view prefix = {}) {
    std::vector<FieldInfo> out;
    layout::DescribeFields(Row::Fields(), prefix, baseOffset, 0, 1, out);
    return out;
}
template <class Row>
VORLA_LIBRARY_LOCAL void AppendLayoutWidths(std::vector<int>& out) {
    layout::AppendWidths(Row::Fields(), out);
}
// The first number, money or double field (nested rows included) whose value
// does not fit its width; empty when all fit.
template <class Row>
VORLA_LIBRARY_LOCAL std::string_view FirstMisfit(const Row& row) {
    return layout::MisfitIn(Row::Fields(), row);
}

// Where a scalar member of a row lies: offset from the row's start, width of
// one element, elements. Offset -1 when the member is not declared directly
// in the row.
struct FieldPlace {
    int offset = -1;
    int width = 0;
    int count = 0;
};
template <class Row, class M>
constexpr FieldPlace PlaceOf(M Row::*member) {
    FieldPlace place;
    int offset = 0;
    Row::Fields().Apply([&](const auto&... f) {
            (
                [&](const auto& field) {
                    using F = std::remove_cvref_t<decltype(field)>;
                    if constexpr (
                        requires { field.member; } && requires { field.width; }) {
                        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field.member)>, M Row::*>) {
                            if (place.offset < 0 && field.member == member)
                                place = {offset, field.width, F::kCount};
                        }
                    }
                    offset += field.WireWidth();
                }(f),
                ...);
    });
    return place;
}

}  // namespace vorla::requests
