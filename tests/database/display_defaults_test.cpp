/*
 * Checks the text forms and rules of the display settings: font texts, caption attributes, the
 * stored record of an O_Defaults, the instances kept by session and the forced language. The
 * round-trip cases write an object out and read it back into a second one, so a value lost on
 * either side shows. No data location is opened. The session case alone changes process-wide
 * state, the single_session switch, and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/display_defaults.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(FontText, BuiltWithItsDefaultsAndReadBack) {
  // A blank name becomes "MS Sans Serif", size 0 becomes 8 and CL_NONE is written as 0; the four
  // digits are the styles.
  EXPECT_EQ(Make_Font_Text(" ", CL_NONE, 0, {}), "MS Sans Serif,0,8,0000");
  // Bold and strike-out take the two outer style digits, giving 1001; italic is one of the two
  // middle ones, as the 0110 below shows.
  EXPECT_EQ(Make_Font_Text("Tahoma", 128, 10, T_Font_Styles{T_Font_Style::fsBold, T_Font_Style::fsStrikeOut}),
            "Tahoma,128,10,1001");
  // Colors are signed in this text: -16777201 must come back as CL_BTNFACE and be written with its
  // sign again.
  const T_Font_Text_Parts parts = Split_Font_Text("Tahoma,-16777201,12,0110");
  EXPECT_EQ(parts.name, "Tahoma");
  EXPECT_EQ(parts.color, CL_BTNFACE);
  EXPECT_EQ(parts.size, 12);
  EXPECT_TRUE(parts.styles.contains(T_Font_Style::fsItalic));
  EXPECT_FALSE(parts.styles.contains(T_Font_Style::fsBold));
  EXPECT_EQ(Make_Font_Text(parts.name, parts.color, parts.size, parts.styles), "Tahoma,-16777201,12,0110");
}

TEST(TextAttributes, TextFormRoundTrips) {
  O_Text_Attributes fresh;
  O_Defaults defaults("DISPLAY_TEST_ATTR");
  // The font text brings its own commas, so the whole has seven parts: two colors, a group of
  // three digits, then the four font parts. A loader must take everything after the third comma as
  // the font.
  EXPECT_EQ(defaults.Caption_Attributes.Convert2Text(), "16777215,255,000,MS Sans Serif,0,8,1000");

  O_Text_Attributes changed;
  // None of these values is a default, so a part that is not written or not loaded changes the
  // text. The three enumerations share the third part, 832, one digit each.
  changed.ShadowColor = 42;
  changed.GraduationFrom = 7;
  changed.ShadowDirection = TShadowDirection::edUpLeft;
  changed.ShadowStyle = TShadowStyle::eoGraduated;
  changed.GraduationFace = TGraduationFace::goHorizontal;
  changed.Font_astext = "Tahoma,0,9,0100";
  const std::string text = changed.Convert2Text();
  EXPECT_EQ(text, "42,7,832,Tahoma,0,9,0100");
  O_Text_Attributes loaded;
  loaded.Load_From_Text(text);
  EXPECT_EQ(loaded.Convert2Text(), text);

  // Empty parts and digits outside an enumeration keep what was there.
  loaded.Load_From_Text(",,9");
  EXPECT_EQ(loaded.ShadowColor, 42u);
  EXPECT_EQ(loaded.ShadowDirection, TShadowDirection::edUpLeft);
  EXPECT_EQ(loaded.Font_astext, "Tahoma,0,9,0100");
  // The distance has no part in the text form, so 2 is what construction gives.
  EXPECT_EQ(fresh.ShadowDistance, 2);
}

TEST(Defaults, ShadeDepthAndFonts) {
  O_Defaults defaults("DISPLAY_TEST_SHADE");
  EXPECT_EQ(defaults.Shadow_Depth(), 0);
  defaults.Edit_Ctrl_Shaded('1');
  EXPECT_EQ(defaults.Shadow_Depth(), 3);
  // 3D and shade exclude each other and 3D wins: the shade accepted above reads '0' once 3D is on,
  // although it is asked for again.
  defaults.Edit_Ctrl3D = '1';
  defaults.Edit_Ctrl_Shaded('1');
  EXPECT_EQ(defaults.Edit_Ctrl_Shaded(), '0');
  EXPECT_EQ(defaults.Title_Font_astext(), "MS Sans Serif,128,10,1000");
  EXPECT_EQ(defaults.Caption_Font_astext(), "MS Sans Serif,0,8,1000");
  EXPECT_EQ(defaults.Report_Group_Header_Font_astext, "MS Sans Serif,0,8,1100");
  EXPECT_EQ(defaults.Disable_Edit_Color, CL_BTNFACE);
}

TEST(Defaults, StoredRecordRoundTripsUserChoices) {
  O_Defaults source("DISPLAY_TEST_SOURCE");
  source.Edit_Color = 255;
  source.Edit_Font_astext = "Tahoma,0,9,0000";
  // Without this '1' the grid settings below would not travel; the next test shows that case.
  source.Grid_User_Defined = '1';
  source.Grid_Header_Font_astext = "Tahoma,0,8,1000";
  source.Grid_Mark_Color = 12;
  source.Report_Fonts_User_Defined('1');
  source.Report_Footer_Item_Font_astext = "Arial,0,7,0000";
  O_Flds record;
  source.Convert2Flds(record);
  // The joined text fixes the order of the stored fields as well as their names, so a setting
  // added to the record changes this list.
  EXPECT_EQ(
      Flds2Names_Text(&record),
      "CAP_ATTR,TITLE_ATTR,EDIT_FONT,EDIT_COLOR,DS_COLOR,EDIT_3D,EDIT_SHADE,R_USER,R_CAPFNT,R_T_HDRFNT,"
      "R_G_HDRFNT,R_COLFNT,R_FOOTFNT,G_USER,G_HDRFNT,G_FOOTFNT,G_CCLR,G_SCCLR,G_ICLR,G_HCLR,G_MHCLR,G_MCLR");

  O_Defaults target("DISPLAY_TEST_TARGET");
  target.Load_From_Flds(record);
  // Loading sets the flag that Assign looks for in its source.
  EXPECT_EQ(target.is_loaded, '1');
  EXPECT_EQ(target.Edit_Color, 255u);
  EXPECT_EQ(target.Edit_Font_astext, "Tahoma,0,9,0000");
  EXPECT_EQ(target.Grid_Header_Font_astext, "Tahoma,0,8,1000");
  EXPECT_EQ(target.Grid_Mark_Color, 12u);
  EXPECT_EQ(target.Report_Fonts_User_Defined(), '1');
  EXPECT_EQ(target.Report_Footer_Item_Font_astext, "Arial,0,7,0000");
}

TEST(Defaults, GridSettingsNotChosenAreNeitherStoredNorLoaded) {
  O_Defaults source("DISPLAY_TEST_NOGRID");
  O_Flds record;
  source.Convert2Flds(record);
  EXPECT_EQ(record.get_text("G_HDRFNT"), "");
  EXPECT_EQ(record.get_num("G_MCLR"), 0);

  O_Defaults target("DISPLAY_TEST_NOGRID_TARGET");
  // Values unlike both the defaults and the record's "" and 0, so their survival shows that the
  // load left the grid part alone.
  target.Grid_Mark_Color = 99;
  target.Grid_Header_Font_astext = "Mine,0,8,0000";
  target.Load_From_Flds(record);
  EXPECT_EQ(target.Grid_Mark_Color, 99u);
  EXPECT_EQ(target.Grid_Header_Font_astext, "Mine,0,8,0000");
  EXPECT_EQ(target.Grid_User_Defined, '0');
}

TEST(Defaults, AssignCopiesOnlyFromALoadedInstance) {
  O_Defaults source("DISPLAY_TEST_ASSIGN_SOURCE");
  source.Edit_Color = 1234;
  O_Defaults target("DISPLAY_TEST_ASSIGN_TARGET");
  target.Assign(source);
  // The source was never loaded, so Assign did nothing and the starting white stays.
  EXPECT_EQ(target.Edit_Color, CL_WHITE);
  source.is_loaded = '1';
  source.Report_Row_Height = 40;  // memory only: never copied
  target.Assign(source);
  EXPECT_EQ(target.Edit_Color, 1234u);
  EXPECT_EQ(target.is_loaded, '1');
  EXPECT_EQ(target.Report_Row_Height, 0);
}

TEST(DefaultsList, SessionInstancesAreCreatedOnceAndListed) {
  T_Main_Data& main = O_Main_Data();
  // The id is ignored in this mode. The check relies on single_session being on when the test
  // starts.
  EXPECT_EQ(get_defaults_by_session("ANY"), Get_Defaults());  // single-session mode

  const bool single = main.single_session;
  main.single_session = false;
  const int before = Defaults_List().count();
  // Two ways to ask for one id: the first call creates the instance and the second must find it,
  // so the list grows by one only.
  O_Defaults* first = get_defaults_by_session("DISPLAY_TEST_SESSION");
  O_Defaults* second = Get_Session_Defaults("DISPLAY_TEST_SESSION");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->session_id, "DISPLAY_TEST_SESSION");
  EXPECT_EQ(Defaults_List().count(), before + 1);
  delete first;  // its holder frees it; the list forgets it
  EXPECT_EQ(Defaults_List().count(), before);
  main.single_session = single;
}

TEST(Language, ModeDecidesWhichLanguageIsForced) {
  struct Case {
    T_Language_Mode mode;
    T_Language forced;
    T_Language expected;
  };
  // A mode of one language overrules the request: Arab turns a forced LATIN into ARABIC. Only
  // BILENGUAL takes the language as forced.
  const Case cases[] = {
      {T_Language_Mode::Arab, T_Language::LATIN, T_Language::ARABIC},
      {T_Language_Mode::English, T_Language::ARABIC, T_Language::LATIN},
      {T_Language_Mode::BILENGUAL, T_Language::LATIN, T_Language::LATIN},
  };
  for (const auto& c : cases) {
    O_Language language(c.mode, T_Language::ARABIC);
    language.Force(c.forced);
    EXPECT_EQ(language.Lang(), c.expected);
  }
  O_Language both(T_Language_Mode::BILENGUAL, T_Language::ARABIC);
  both.Switch();
  EXPECT_EQ(both.Lang(), T_Language::LATIN);
  // Setting the mode corrects the current language at once, here from LATIN to ARABIC, and the
  // Switch that follows can no longer change it.
  both.Mode(T_Language_Mode::Arab);
  EXPECT_EQ(both.Lang(), T_Language::ARABIC);
  both.Switch();
  EXPECT_EQ(both.Lang(), T_Language::ARABIC);
}

}  // namespace
}  // namespace zyl
