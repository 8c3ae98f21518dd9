#pragma once
// Amounts of the acquisitions forms: money as hundredths (vorla::Money), ratios as
// millionths (vorla::Rate), never as doubles. VAT, terms and percentages are worked
// out exactly and rounded once, halves away from zero. The client converts no
// currency: the server does.
#include <optional>

#include "core/Money.h"

namespace vorla::murek {

// The share of an amount: amount x percent / 100, rounded once to the hundredth.
// Nothing when the result leaves the range of an amount.
std::optional<::vorla::Money> PercentOf(::vorla::Money amount, ::vorla::Rate percent);
// The VAT held in a gross amount at a VAT percentage: gross x p / (100 + p).
std::optional<::vorla::Money> VatIncluded(::vorla::Money gross, ::vorla::Rate percent);
// The VAT added to a net amount: net x p / 100.
inline std::optional<::vorla::Money> VatAdded(::vorla::Money net, ::vorla::Rate percent) { return PercentOf(net, percent); }

}  // namespace vorla::murek
