/*
 * Checks the text form of a font: name, colour number, size and four style characters, separated
 * by commas; the first style character is bold, the second italic. Applying a text changes just
 * the fields it fills in readably, so the result depends on the font it is applied to. A font made
 * from text alone starts from the default font instead.
 */
#include <gtest/gtest.h>

#include "controls/font_texts.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

platform::Font bold_tahoma() {
  platform::Font f;
  f.set_name("Tahoma");
  f.set_color(platform::clBlack);
  f.set_size(10);
  f.set_style(platform::FontStyle::fsBold, true);
  return f;
}

TEST(FontTexts, AFontBecomesTextAndTheTextGivesTheSameFontBack) {
  const platform::Font f = bold_tahoma();
  EXPECT_EQ(font_to_text(f), "Tahoma,0,10,1000");
  platform::Font other;
  // The target starts as Arial italic, so the text must switch italic off as well as bold on for
  // the fonts to match.
  other.set_name("Arial");
  other.set_styles(static_cast<int>(platform::FontStyle::fsItalic));
  set_font_from_text(other, "Tahoma,0,10,1000");
  EXPECT_TRUE(other.same_as(f));
  platform::Font system_colour;
  system_colour.set_color(platform::clWindowText);
  // A system colour is written as its signed 32-bit value: 0xFF000008 is -16777216 + 8 =
  // -16777208.
  EXPECT_EQ(font_to_text(system_colour), "MS Sans Serif,-16777208,8,0000");
}

TEST(FontTexts, EmptyFieldsLeaveTheirPartOfTheFontAlone) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {",,12", "Tahoma,0,12,1000"},
      {"tahoma,255", "Tahoma,255,10,1000"},  // the name's spelling stays
      {"Arial,,,1", "Arial,0,10,1000"},      // one style character: bold only
      {"Arial,,,0110", "Arial,0,10,0110"},
      {"   ", "Tahoma,0,10,1000"},
      {"", "Tahoma,0,10,1000"},
      {",x1,9y,", "Tahoma,0,10,1000"},  // unreadable numbers are skipped
      {"Arial Black, -16777208 ,9", "Arial Black,-16777208,9,1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    platform::Font f = bold_tahoma();
    set_font_from_text(f, c.text);
    EXPECT_EQ(font_to_text(f), c.expected);
  }
}

TEST(FontTexts, ANewFontFromTextStartsFromTheDefaultFont) {
  auto f = font_from_text("Arabic Transparent,0,14,0100");
  EXPECT_EQ(f->name(), "Arabic Transparent");
  EXPECT_EQ(f->size(), 14);
  EXPECT_TRUE(f->italic());
  platform::Font target;
  f->assign2tfont(target);
  EXPECT_EQ(font_to_text(target), "Arabic Transparent,0,14,0100");
  EXPECT_EQ(Get_Test_Prop_Id(), "test1_prop_id");
}

}  // namespace
}  // namespace zyl
