/*
 * Checks that '&', '<' and '>' become entities, even in text already escaped, while quotes stay.
 */
#include "core/markup_escape.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeMarkup, LeavesNoMarkupStanding) {
  EXPECT_EQ(EscapeMarkup("<b>5</b> & 'x' \"y\""), "&lt;b&gt;5&lt;/b&gt; &amp; 'x' \"y\"");
  EXPECT_EQ(EscapeMarkup("&amp;"), "&amp;amp;");
  EXPECT_EQ(EscapeMarkup("Fiyat limitine ulaşılmış!"), "Fiyat limitine ulaşılmış!");
}

}  // namespace
