// The road of a form alarm: an administrator on a data-entry form presses its alarm button; the alarm
// definition form opens for that form's dictionary and offers the form's saved date edits, plain
// edits and two-language texts; the administrator chooses, gives the window of days and a text, and
// saves: the alarm row holds the field names the due-alarms list reads.

#include "alarm_fixture.h"
#include "controls/combo_box.h"
#include "foundation/numbers.h"
#include "dictionary/users.h"
#include "forms/toolbars.h"
#include "messaging/form_alarm_def.h"
#include "messaging/messaging_module.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Form_Alarm_Def_Test : public Alarm_Test {
 protected:
  void SetUp() override {
    Alarm_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_User("SAM", "A");
    kept_type = Current_User().Local_User_Type;
    Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
    ASSERT_EQ(Start_Messaging_Module(), 0);
  }
  void TearDown() override {
    Stop_Messaging_Module();
    if (!IsSkipped()) Current_User().Local_User_Type = kept_type;
    Alarm_Test::TearDown();
  }
  Alarm_Doc_Form* New_Source() { return Open_Form(new Alarm_Doc_Form(&platform::Application::instance(), session_id())); }
  static std::vector<std::string> Items(TO_Form_Alarm_Def& f, const char* id) {
    std::vector<std::string> items;
    auto* combo = dynamic_cast<O_ComboBox*>(f.Ctrl(id));
    for (int i = 0; combo && i < combo->Items_Count(); ++i) items.push_back(Trim_Text(combo->get_buffer_atext(i)));
    return items;
  }
  static void Choose(TO_Form_Alarm_Def& f, const char* id, const std::string& value) {
    auto* combo = dynamic_cast<O_ComboBox*>(f.Ctrl(id));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == value) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << "no item " << value << " in " << id;
  }
  void Type_In(TO_Form_Alarm_Def& f, const char* id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->Edit_Ctrl(), nullptr) << id;
    f.focus_control(c->Edit_Ctrl(), true);
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  void Save_Png(TO_Form_Alarm_Def& f, const std::string& language) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file((Output_Dir() / ("messaging_form_alarm_" + language + "_" + (maria() ? "maria" : "sqlite") + ".png"))
                         .string());
  }
  std::unique_ptr<O_Flds> Alarm_Row() {
    O_Query q;
    if (Select_Rows(session_id(), "S_FORM_ALARM_TBL", "", q, false, false, "", "A.*", {}) != 0 || !q.not_eof())
      return nullptr;
    auto row = std::make_unique<O_Flds>();
    for (const char* name : {"S_FORM_ALARM", "COMP_ID", "DICT_ID", "DATE_CTRL", "ID_CTRL", "OBJ_CTRL", "DESCR_CTRL",
                             "DATE_FIELD", "ID_FIELD", "OBJ_FIELD", "OBJ_DICT_ID", "DESCR_AFIELD", "DESCR_LFIELD",
                             "ANAME", "LNAME", "FROM_ALARM_DAYS", "TO_ALARM_DAYS", "HELD"})
      row->Add_Text_Fld(name, Trim_Text(q.AsText(name)));
    return row;
  }
  T_User_Type kept_type = T_User_Type::utNORMAL_USER;
};

TEST_P(Form_Alarm_Def_Test, TheAlarmButtonDefinesAnAlarmForTheFormsDictionary) {
  Alarm_Doc_Form* source = New_Source();
  int opened = 0;
  host.on_form("O_FORM_ALARM_DEF", [&](platform::Form& form) {
    auto& f = dynamic_cast<TO_Form_Alarm_Def&>(form);
    ++opened;
    EXPECT_EQ(f.Form(), source);
    EXPECT_EQ(f.Ctrl("FORM_DICT_ID")->AsText(), "ZT_ALM_DOC");
    // Only the saved date edit, the saved plain edits (the number and the unsaved note are not
    // offered), the saved two-language text; the object may stay empty.
    EXPECT_EQ(Items(f, "DATE_CTRL"), std::vector<std::string>({"DOC_DATE"}));
    EXPECT_EQ(Items(f, "ID_CTRL"), std::vector<std::string>({"DOC_NO", "REF_NO"}));
    EXPECT_EQ(Items(f, "OBJ_CTRL"), std::vector<std::string>({"", "DOC_NO", "REF_NO"}));
    EXPECT_EQ(Items(f, "DESCR_CTRL"), std::vector<std::string>({"DOC_NAME"}));
    // Proposed: the form's date control, its key and the control of the dictionary's Arabic name.
    EXPECT_EQ(Trim_Text(f.Ctrl("DATE_CTRL")->AsText()), "DOC_DATE");
    EXPECT_EQ(Trim_Text(f.Ctrl("ID_CTRL")->AsText()), "DOC_NO");
    EXPECT_EQ(Trim_Text(f.Ctrl("DESCR_CTRL")->AsText()), "DOC_NAME");
    for (const char* hidden : {"SYS_BTN_ALARM", "SYS_BTN_NEW_KEY", "SYS_BTN_TEMPLATE"})
      EXPECT_FALSE(f.Panel()->Button(hidden) && f.Panel()->Button(hidden)->visible()) << hidden;
    Save_Png(f, "latin");
    f.Language(T_Language::ARABIC);
    Save_Png(f, "arabic");
    f.Language(T_Language::LATIN);

    Choose(f, "ID_CTRL", "REF_NO");
    Type_In(f, "FROM_ALARM_DAYS", "10");
    Type_In(f, "TO_ALARM_DAYS", "-5");
    f.Ctrl("DESCR")->AText("استحقاق");
    f.Ctrl("DESCR")->LText("Falls due");
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_SAVE"));
    platform::Application::instance().process_messages();
    return platform::mrCancel;
  });
  platform::simulate_click(*source->Panel()->Button("SYS_BTN_ALARM"));
  ASSERT_EQ(opened, 1) << (host.unexpected.empty() ? "" : host.unexpected.front());
  std::unique_ptr<O_Flds> row = Alarm_Row();
  ASSERT_NE(row, nullptr) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(row->Name_AsText("S_FORM_ALARM"), "00000001");
  EXPECT_EQ(row->Name_AsText("COMP_ID"), get_session_comp_id(session_id()));
  EXPECT_EQ(row->Name_AsText("DICT_ID"), "ZT_ALM_DOC");
  EXPECT_EQ(row->Name_AsText("DATE_CTRL"), "DOC_DATE");
  EXPECT_EQ(row->Name_AsText("DATE_FIELD"), "DOC_DATE");
  EXPECT_EQ(row->Name_AsText("ID_CTRL"), "REF_NO");
  EXPECT_EQ(row->Name_AsText("ID_FIELD"), "REF_NO");
  // No object chosen: no object field and no object dictionary.
  EXPECT_EQ(row->Name_AsText("OBJ_FIELD"), "");
  EXPECT_EQ(row->Name_AsText("OBJ_DICT_ID"), "");
  EXPECT_EQ(row->Name_AsText("DESCR_AFIELD"), "ANAME");
  EXPECT_EQ(row->Name_AsText("DESCR_LFIELD"), "LNAME");
  EXPECT_EQ(row->Name_AsText("ANAME"), "استحقاق");
  EXPECT_EQ(row->Name_AsText("LNAME"), "Falls due");
  EXPECT_EQ(Text2Num(row->Name_AsText("FROM_ALARM_DAYS")), 10);
  EXPECT_EQ(Text2Num(row->Name_AsText("TO_ALARM_DAYS")), -5);
  EXPECT_EQ(row->Name_AsText("HELD"), "0");
}

TEST_P(Form_Alarm_Def_Test, TheCodeIsLookedUpWithinTheCompanyAndTheFormsDictionary) {
  // The same code stored for another form's dictionary and for another company.
  for (auto [comp, dict] : {std::pair{"001", "OTHER_DICT"}, {"999", "ZT_ALM_DOC"}}) {
    O_Flds row;
    row.Add_Text_Fld("S_FORM_ALARM", "00000007");
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("DICT_ID", dict);
    row.Add_Text_Fld("ANAME", "غريب");
    row.Add_Text_Fld("LNAME", "Foreign");
    row.Add_Text_Fld("HELD", "0");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_FORM_ALARM_TBL", row), 0);
  }
  auto* f = new TO_Form_Alarm_Def(&platform::Application::instance());
  f->session_id(session_id());
  f->Form(New_Source());
  f->Complete_Creation();
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Activate_Form();
  O_Control* key = f->Ctrl("S_FORM_ALARM");
  key->Do_Filter_Event();
  EXPECT_NE(key->F_valid_Filter.find("COMP_ID ="), std::string::npos);
  key->AsText("00000007");
  f->Valid_Id(*key);
  // Neither foreign row is taken: the form stays on a new record with its own text empty.
  EXPECT_NE(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("DESCR")->LText(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Alarm_Def_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
