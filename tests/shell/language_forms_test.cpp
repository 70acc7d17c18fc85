// The interface languages as an administrator sets them from System Tools, on every engine:
// "Languages Settings" shows the running slots, stores only the ticked group ("Lang 3" as second
// language with the directions left alone) and the running program takes it; "Caption Texts" loads
// every caption id, lets only the two chosen languages be edited, writes only the rows changed
// (a caption whose texts were all erased is not written) and the new texts show in both languages
// once the program reads the captions again at its start; a clerk logged in is refused both saves by
// the services, nothing written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "database/param_table.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/admin_rights.h"
#include "forms/code_format_form.h"
#include "forms/toolbars.h"
#include "foundation/captions.h"
#include "foundation/lang_records.h"
#include "foundation/sys_params.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "shell/language_forms.h"
#include "shell/master_form.h"
#include "tools_road.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Language_Forms_Test : public test_shell::Tools_Road_Test {
 protected:
  void SetUp() override {
    Tools_Road_Test::SetUp();
    if (IsSkipped()) return;
    Register_Language_Forms();
    saved_ = Current_Lang_Settings();
    used_ = Main_Sys_Params().Use_Caption_Text();
    category_ = Main_Sys_Params().Caption_Text_Category();
  }
  void TearDown() override {
    Tools_Road_Test::TearDown();
    Unregister_Form_Class(TLang_settings::Form_Id);
    Unregister_Form_Class(TCAPTION_TEXT_EDIT::Form_Id);
    o_main_sys_params& p = Main_Sys_Params();
    p.Lang1(static_cast<T_Language>(saved_.lang1));
    p.Lang2(static_cast<T_Language>(saved_.lang2));
    p.Lang1_Direction(saved_.lang1_dir);
    p.Lang2_Direction(saved_.lang2_dir);
    p.Use_Caption_Text(used_);
    p.Caption_Text_Category(category_);
    if (O_language_Caption_Item* c = Caption_Store().Captions.Get_caption("S_SM_TOOLS")) c->caption.Clear_data();
  }

  // The stored value of the company's parameter of module "00"; empty without a row.
  std::string Param(const char* id) {
    O_Query q;
    q.SQL = {"Select A.PARAM_VAL From &S_PARAM_TBL A", "Where A.MODULE_ID=" + Sql_Literal("00"),
             "And A.COMP_NO=" + Sql_Literal(comp_), "And A.USER_NO=" + Sql_Literal("NO"),
             "And A.PARAM_ID=" + Sql_Literal(id)};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    q.First();
    return q.Eof() ? std::string() : q.AsText_trim("PARAM_VAL");
  }

  static void Press_Process(O_PForm& f) {
    O_Bar_Btn* run = f.Panel()->Button("SYS_BTN_PROCESS");
    ASSERT_NE(run, nullptr);
    run->click();
    platform::Application::instance().process_messages();
  }
  static void Shot(platform::WinControl& f, const std::string& name) {
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(f, shot));
    EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + ".png"));
  }
  std::vector<std::string> Stored_Ids() {
    std::vector<std::string> out;
    O_Query q;
    q.SQL = {"Select A.TEXT_ID From &S_CAPTION_TEXT_TBL A", "Order By A.TEXT_ID"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.AsText_trim("TEXT_ID"));
    return out;
  }

  T_Lang_Settings saved_;
  T_Logic used_ = LOGIC_FALSE;
  std::string category_;
};

TEST_P(Language_Forms_Test, TheTickedGroupIsStoredAndTakenAtOnce) {
  Log_In("ADM");
  o_main_sys_params& p = Main_Sys_Params();
  p.Lang1(T_Language::ARABIC);
  p.Lang2(T_Language::LATIN);
  p.Lang1_Direction(0);
  p.Lang2_Direction(1);
  const std::string db = maria() ? "mariadb" : "sqlite";
  auto* f = Open<TLang_settings>("_LANG_SETTINGS", T_Language::ARABIC);
  ASSERT_NE(f, nullptr);
  Shot(*f, "lang_settings_ar_" + db);
  delete f;
  f = Open<TLang_settings>("_LANG_SETTINGS", T_Language::LATIN);
  ASSERT_NE(f, nullptr);
  Shot(*f, "lang_settings_en_" + db);
  // The running slots shown, both groups ticked.
  EXPECT_EQ(Combo_Value(f->Combo("LANG1")), "TEXT_L00");
  EXPECT_EQ(Combo_Value(f->Combo("LANG2")), "TEXT_L01");
  EXPECT_EQ(Combo_Value(f->Combo("LANG1_DIRECTION")), "0");
  EXPECT_EQ(Combo_Value(f->Combo("LANG2_DIRECTION")), "1");
  EXPECT_EQ(f->Combo("LANG2")->get_items_ltext(2), "Lang 3");
  // "Lang 3" second, the first direction turned, only the languages' group ticked.
  ASSERT_TRUE(Choose_Combo_Value(f->Combo("LANG2"), "TEXT_L02"));
  ASSERT_TRUE(Choose_Combo_Value(f->Combo("LANG1_DIRECTION"), "1"));
  auto* directions = dynamic_cast<O_CHECKBOX*>(f->Get_Control("SAVE_LANG_DIRECTION"));
  ASSERT_NE(directions, nullptr);
  ASSERT_TRUE(directions->Checked());
  platform::simulate_click(*directions->Check(), 8, directions->Check()->height() / 2);
  ASSERT_FALSE(directions->Checked());
  Press_Process(*f);
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Param("S_LANG1"), "0");
  EXPECT_EQ(Param("S_LANG2"), "2");
  EXPECT_EQ(Param("S_Lang1_Direction"), "");
  EXPECT_EQ(p.Lang2(), T_Language::LANG_02);
  EXPECT_EQ(p.Lang1_Direction(), 0);
  delete f;
  // Opened again: the stored choice shown.
  f = Open<TLang_settings>("_LANG_SETTINGS", T_Language::LATIN);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Combo_Value(f->Combo("LANG2")), "TEXT_L02");
  // A clerk: refused by the service, nothing changed.
  Log_In("CLERK");
  T_Lang_Settings s = Current_Lang_Settings();
  s.lang2 = 3;
  EXPECT_EQ(Save_Lang_Settings(session_id(), s), ADMIN_ONLY);
  EXPECT_EQ(Param("S_LANG2"), "2");
  EXPECT_EQ(p.Lang2(), T_Language::LANG_02);
}

TEST_P(Language_Forms_Test, ACaptionChangedShowsInBothLanguagesAfterARestart) {
  Log_In("ADM");
  Main_Sys_Params().Lang1(T_Language::ARABIC);
  Main_Sys_Params().Lang2(T_Language::LATIN);
  auto* f = Open<TCAPTION_TEXT_EDIT>("_CAPTION_TEXT_EDIT", T_Language::LATIN);
  ASSERT_NE(f, nullptr);
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("Load_btn")));
  platform::Application::instance().process_messages();
  const int tools = f->Row_Of("S_SM_TOOLS"), about = f->Row_Of("S_SM_ABOUT");
  ASSERT_GT(tools, 0);
  ASSERT_GT(about, 0);
  O_Custom_Grid& g = *f->Grid();
  // Every row a caption, from the first.
  for (int row = 1; row <= g.Row_Count(); ++row)
    ASSERT_FALSE(Trim_Text(g.get_column_by_id("CAPTION_ID")->Get_AsText(row)).empty()) << row;
  EXPECT_EQ(Combo_Value(f->Combo("LANG1")), "TEXT_L00");
  EXPECT_EQ(Combo_Value(f->Combo("LANG2")), "TEXT_L01");
  // Only the two chosen languages are edited.
  for (const auto& [column, edited] : {std::pair<const char*, bool>{"TEXT_L00", true}, {"TEXT_L01", true},
                                       {"TEXT_L02", false}, {"TEXT_L03", false}, {"TEXT_L04", false}})
    EXPECT_EQ(g.get_column_by_id(column)->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_EDITED, edited) << column;
  Shot(*f, std::string("caption_texts_en_") + (maria() ? "mariadb" : "sqlite"));
  g.get_column_by_id("TEXT_L00")->Set_AsText(tools, "أدوات النظام");
  g.get_column_by_id("TEXT_L01")->Set_AsText(tools, "Tools");
  // Every text of another erased: not written.
  for (const char* column : {"TEXT_L00", "TEXT_L01", "TEXT_L02", "TEXT_L03", "TEXT_L04"})
    g.get_column_by_id(column)->Set_AsText(about, "");
  Press_Process(*f);
  EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  EXPECT_EQ(Stored_Ids(), (std::vector<std::string>{"S_SM_TOOLS"}));
  // Processed again with nothing changed: nothing more written.
  Press_Process(*f);
  EXPECT_EQ(Stored_Ids(), (std::vector<std::string>{"S_SM_TOOLS"}));
  // A clerk cannot store captions.
  Log_In("CLERK");
  std::vector<T_Caption_Row> rows{{"S_SM_ABOUT", {"", "Ours", "", "", ""}}};
  EXPECT_EQ(Save_Caption_Texts(session_id(), rows), ADMIN_ONLY);
  EXPECT_EQ(Stored_Ids(), (std::vector<std::string>{"S_SM_TOOLS"}));
  // The next start reads the stored texts: the System Tools branch in both languages.
  Log_In("ADM");
  if (O_language_Caption_Item* c = Caption_Store().Captions.Get_caption("S_SM_TOOLS")) c->caption.Clear_data();
  Main_Sys_Params().Use_Caption_Text(LOGIC_TRUE);
  Main_Sys_Params().Caption_Text_Category("");
  ASSERT_EQ(Load_Session_Caption_Texts(session_id()), 0);
  ASSERT_EQ(Build_Active_Main_Menu(session_id(), ""), 0);
  EXPECT_EQ(Menu_Item_LCaption(*Active_Main_Menu().Get_Menu_Item("_TOOLS_DEF")), "Tools");
  EXPECT_EQ(Menu_Item_ACaption(*Active_Main_Menu().Get_Menu_Item("_TOOLS_DEF")), "أدوات النظام");
}

INSTANTIATE_TEST_SUITE_P(Engines, Language_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
