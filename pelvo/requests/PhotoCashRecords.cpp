// The photocopy, item maintenance, due-date change and cash records register
// their stated wire lengths, and each must add up to it.
#include "pelvo/requests/CashRecords.h"
#include "pelvo/requests/PhotoRecords.h"

// The explicit instantiation emits the members of Record for R here, so a record may be listed
// only once in the whole program. It must stay outside namespace vorla::pelvo, which does not
// enclose vorla::requests.
#define VORLA_CIRCULATION_RECORD(R)                                                       \
    static_assert(vorla::pelvo::R::DeclaredLength() == vorla::pelvo::R::kWireLength, #R); \
    template class vorla::requests::Record<vorla::pelvo::R>;

VORLA_CIRCULATION_RECORD(C0422Record)
VORLA_CIRCULATION_RECORD(C0410Record)
VORLA_CIRCULATION_RECORD(C0416Record)
VORLA_CIRCULATION_RECORD(C0409Record)
VORLA_CIRCULATION_RECORD(C0483Record)
VORLA_CIRCULATION_RECORD(C0484Record)
VORLA_CIRCULATION_RECORD(C0426Record)
VORLA_CIRCULATION_RECORD(C0435Record)
VORLA_CIRCULATION_RECORD(C0431Record)
VORLA_CIRCULATION_RECORD(C0433Record)
VORLA_CIRCULATION_RECORD(C0432Record)
VORLA_CIRCULATION_RECORD(C0474Record)
VORLA_CIRCULATION_RECORD(C0476Record)
VORLA_CIRCULATION_RECORD(C0428Record)
VORLA_CIRCULATION_RECORD(C0705Record)
VORLA_CIRCULATION_RECORD(C0711Record)
VORLA_CIRCULATION_RECORD(C0710Record)
VORLA_CIRCULATION_RECORD(C0708Record)
VORLA_CIRCULATION_RECORD(C0706Record)
VORLA_CIRCULATION_RECORD(C0704Record)
VORLA_CIRCULATION_RECORD(C0703Record)
VORLA_CIRCULATION_RECORD(C0709Record)

namespace vorla::pelvo {

// Parts are padded or cut to 5, 2 and 2 characters, so "AB", "C" and an empty third code give "AB"
// with three blanks, "C" with one, and two blanks more.
std::string PickupFilter::Joined() const {
    std::string joined = code1;
    joined.resize(5, ' ');
    std::string second = code2;
    second.resize(2, ' ');
    joined += second;
    joined += code3;
    joined.resize(9, ' ');
    return joined;
}

// Any other sign, also an empty one, leaves the amount as it is.
vorla::Money SignedAmount(vorla::Money amount, std::string_view sign) {
    return (sign == "D" || sign == "d") ? -amount : amount;
}

// Zero counts as "C". An amount of -5 becomes 5 with "D", which SignedAmount turns back into -5.
SignedMoney SplitAmount(vorla::Money amount) {
    if (amount.IsNegative())
        return {-amount, "D"};
    return {amount, "C"};
}

}  // namespace vorla::pelvo
