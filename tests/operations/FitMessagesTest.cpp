// The fit's messages in words. The window tests compare what a window shows with these same
// functions, so a slip inside one (a plural, the no-points case, the joining "or") would pass
// there; here each is pinned as a user reads it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/Messages.h"

namespace zendrik {
namespace {

TEST(FitMessages, SayWhatAFitMadeAndFromWhat) {
  const struct {
    std::size_t pairs;
    std::size_t points;
    const char* text;
  } cases[] = {
      {1, 0,
       "1 pair meets the tolerances, fitted to the standard function itself (no points); Save... "
       "writes it."},
      {1, 1, "1 pair meets the tolerances, fitted from 1 point; Save... writes it."},
      {2, 8, "2 pairs meet the tolerances, fitted from 8 points; Save... writes them."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(messages::Fitted(c.pairs, c.points), c.text);
}

TEST(FitMessages, OfferEveryHelpJoinedByOr) {
  EXPECT_EQ(messages::WhatWouldHelp({messages::kLargerToleranceHelp}),
            "What would help: larger tolerances. Nothing can be saved until the fit meets the "
            "tolerances.");
  EXPECT_EQ(messages::WhatWouldHelp({messages::SplitHelp("[0, 1200]"),
                                     messages::LeaveOutHelp("[-270, -269.99]"),
                                     messages::OneSideHelp("-40 degC"),
                                     messages::LowerDegreeHelp(2)}),
            "What would help: ranges of their own for parts of [0, 1200] (a split), or a range "
            "that leaves out [-270, -269.99], or a range on one side of -40 degC, or a deviation "
            "function of lower degree than 2. Nothing can be saved until the fit meets the "
            "tolerances.");
}

}  // namespace
}  // namespace zendrik
