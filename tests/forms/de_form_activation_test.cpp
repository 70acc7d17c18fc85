// What a definition form settles when it starts and around a save: the toolbar buttons that only
// make sense for some forms (code tree, grid view, linked forms, alarm), the administrators'
// context-menu entries of the dictionary, and the required cells of its grids.

#include <filesystem>
#include <fstream>

#include "bound_doc_fixture.h"
#include "controls/search_lookup.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/form_registry.h"
#include "forms/popup_menu.h"
#include "forms/record_locks.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

bool Visible(O_Form& f, const char* key) {
  O_Bar_Btn* b = f.Panel()->Button(key);
  return b && b->visible();
}

class DE_Form_Activation_Test : public Grid_Lines_Test {
 protected:
  void TearDown() override {
    Set_Tree_Search_Opener({});
    Set_Form_Admin_Opener(nullptr);
    Unregister_Ctrl_Concurencies();
    if (!session_id().empty()) get_session_params(session_id()).Fast_Form_start(LOGIC_FALSE);
    Grid_Lines_Test::TearDown();
  }
  bool Shown(const std::string& text) const {
    for (const std::string& s : shown)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_P(DE_Form_Activation_Test, ButtonsOfTheCodeTreeGridViewLinkedFormsAndAlarmFollowTheForm) {
  Doc_Form* f = New_Doc_Form();
  // A one-level key, no grid-view file, no linked forms, a user who is no administrator.
  EXPECT_FALSE(Visible(*f, "BTN_SHOW_TREE"));
  EXPECT_FALSE(Visible(*f, "SYS_BTN_DE_GRID"));
  EXPECT_FALSE(Visible(*f, "SYS_BTN_FORM"));
  EXPECT_FALSE(f->Panel()->Button("SYS_BTN_ALARM")->enabled());
  if (O_Bar_Btn* mail = f->Panel()->Button("BTN_DUREVE")) {
    EXPECT_FALSE(mail->enabled());
  }
  {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(*f, png));
    png.save_to_file((Output_Dir() / (std::string("de_form_started_") + (maria() ? "maria" : "sqlite") + ".png")).string());
  }

  // A key of a levelled code shows the tree button; its click opens the key's code tree.
  register_module_dict("GL", New_Dict({.Id = "ZT_LVL", .Format = {.Levels = {2, 2}}, .Fld_Names = "DOC_NO"}));
  O_Control* key = f->Ctrl("DOC_NO");
  key->Dict_ID("ZT_LVL");
  key->Load_From_Dict();
  f->Set_Tree_Btn();
  EXPECT_TRUE(Visible(*f, "BTN_SHOW_TREE"));
  std::vector<O_CustomControl*> trees;
  Set_Tree_Search_Opener([&](O_CustomControl& c) {
    trees.push_back(&c);
    return 0;
  });
  f->Panel()->Button("BTN_SHOW_TREE")->click();
  EXPECT_EQ(trees, (std::vector<O_CustomControl*>{key}));

  // The grid-view file of the form makes its button appear, only for a code dictionary's key.
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  EXPECT_EQ(ini.filename(), "ZT_DOC_FORM_DE_GRID.ini");
  EXPECT_EQ(ini.parent_path().filename(), "INI");
  std::filesystem::create_directories(ini.parent_path());
  std::ofstream(ini) << "[grid]\n";
  f->Set_DE_Grid_Btn();
  EXPECT_TRUE(Visible(*f, "SYS_BTN_DE_GRID"));
  key->Dictionary()->Status = T_Dict_Status::dtVoucher;
  f->Set_DE_Grid_Btn();
  EXPECT_FALSE(Visible(*f, "SYS_BTN_DE_GRID"));
  std::filesystem::remove(ini);

  // With forms started fast those two are left as the toolbar made them.
  get_session_params(session_id()).Fast_Form_start(LOGIC_TRUE);
  Doc_Form* fast = New_Doc_Form();
  EXPECT_TRUE(Visible(*fast, "BTN_SHOW_TREE"));
  EXPECT_TRUE(Visible(*fast, "SYS_BTN_DE_GRID"));
}

TEST_P(DE_Form_Activation_Test, TheFormCommandOffersTheLinkedFormsAndOpensTheOneChosen) {
  int made = 0;
  Register_Form_Class("ZT_LINKED_FORM", [&](platform::Component* owner) -> o_Abs_form* {
    ++made;
    auto* linked = new Doc_Form(owner, session_id());
    linked->set_name("ZT_LINKED_FORM");
    return linked;
  });
  Doc_Form* f = New_Doc_Form();
  f->Add_Form2Forms_List("zt_linked_form", "شاشة", "Linked");
  f->Add_Form2Forms_List("ZT_LINKED_FORM", "شاشة", "Linked");
  EXPECT_EQ(f->Forms_List(), (std::vector<std::string>{"ZT_LINKED_FORM;شاشة;Linked"}));
  EXPECT_TRUE(Visible(*f, "SYS_BTN_FORM"));
  // Choosing nothing opens nothing; choosing the entry opens the form.
  EXPECT_EQ(f->Show_Forms_List(), -1);
  EXPECT_EQ(made, 0);
  host.choose_menu_item("FORM_0");
  f->Panel()->Button("SYS_BTN_FORM")->click();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(f->Open_Listed_Form(1), -1);
  f->Clear_Forms_List();
  EXPECT_FALSE(Visible(*f, "SYS_BTN_FORM"));
  EXPECT_EQ(f->Show_Forms_List(), -1);
  Unregister_Form_Class("ZT_LINKED_FORM");
}

TEST_P(DE_Form_Activation_Test, AdministratorsGetTheDictionaryDefinitionsInTheContextMenu) {
  O_User adm;
  adm.session_id = session_id();
  adm.SetId("ADM");
  adm.Local_User_Type = T_User_Type::utADMIN_USER;
  ASSERT_EQ(save_security_object(adm), 0);
  set_session_user_id(session_id(), "ADM");
  const T_User_Type kept = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  Doc_Form* f = New_Doc_Form();
  EXPECT_TRUE(f->Panel()->Button("SYS_BTN_ALARM")->enabled());
  O_Form_PopupMenu* menu = f->APopupMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> opened;
  Set_Form_Admin_Opener([&](O_MedForm&, std::string_view entry) {
    opened.emplace_back(entry);
    return 0;
  });
  // "Create Search" opens the forms' own search-screen form (dict_search_ctrls_test); the others go to
  // the program's definition forms.
  ASSERT_NE(menu->Get_Menu_By_Name("DICT_SEARCH_CTRLS"), nullptr);
  for (const char* id : {"FORM_REP_CTRLS", "DICT_ID_FORMAT", "DICT_ATTR", "DICT_ADD"}) {
    ASSERT_NE(menu->Get_Menu_By_Name(id), nullptr) << id;
    menu->Get_Menu_By_Name(id)->click();
  }
  f->Panel()->Button("SYS_BTN_ALARM")->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"FORM_REP_CTRLS", "DICT_ID_FORMAT", "DICT_ATTR", "DICT_ADD",
                                              "FORM_ALARM"}));
  EXPECT_NE(menu->Get_Menu_By_Name("SEPARATOR_DICT_11"), nullptr);
  // Without a dictionary the dictionary's entries are not offered.
  Doc_Form* bare = new Doc_Form(&platform::Application::instance(), session_id());
  bare->Dict_ID("");
  Open_Form(bare);
  EXPECT_EQ(bare->APopupMenu()->Get_Menu_By_Name("DICT_ATTR"), nullptr);
  EXPECT_NE(bare->APopupMenu()->Get_Menu_By_Name("DICT_SEARCH_CTRLS"), nullptr);
  set_session_user_id(session_id(), "SAM");
  Current_User().Local_User_Type = kept;
}

TEST_P(DE_Form_Activation_Test, ARequiredGridColumnOrAGridThatMustHoldLinesStopsTheSave) {
  Bound_Doc_Form* f = New_Bound_Form();
  EXPECT_EQ(Get_Grid_DE_Form(f->bound), f);
  EXPECT_EQ(Get_Grid_DE_Form(nullptr), nullptr);
  O_Grid loose(nullptr);
  EXPECT_EQ(Get_Grid_DE_Form(&loose), nullptr);
  f->amount->Caption().Assign("المبلغ", "Amount");
  f->amount->Save_Empty(false);
  f->Header("Grid document", "1001");
  f->Add("1001", 10);
  // A second line without its amount.
  const int row = f->bound->Add_Empty_Row();
  f->account->Set_AsText(row, "1002");
  ASSERT_EQ(f->amount->Empty_Cell(row), LOGIC_TRUE);
  EXPECT_EQ(f->Do_Save(), FIELDS_EMPTY);
  EXPECT_TRUE(Shown("Error(s) in the following Column(s) :")) << (shown.empty() ? "" : shown.back());
  EXPECT_TRUE(Shown("Amount Column Cant not be empty"));
  EXPECT_EQ(Count(kHdr), 0);
  EXPECT_EQ(Count(kGLines), 0);
  // Filled, it saves.
  f->amount->Set_AsNum(row, 5);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kGLines), 2);

  // A grid that must hold lines and holds none.
  shown.clear();
  f->bound->Force_Default(LOGIC_TRUE);
  f->Header("No lines", "1001");
  EXPECT_EQ(f->Do_Save(), FIELDS_EMPTY);
  EXPECT_TRUE(Shown("BOUND_LINES Grid Cant not be empty")) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kHdr), 1);
  // Its lines are what it asks for; empty rows do not count against a required column.
  f->Add("1003", 7);
  f->bound->Add_Empty_Row();
  EXPECT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kHdr), 2);
}

TEST_P(DE_Form_Activation_Test, AKeyBoundToALockDefinitionReleasesTheRecordWhenEmptied) {
  Main_Sys_Params().use_concurency('1');
  Set_Lock_Instance_Services({[&] { return instance; }, [&](std::string_view i) { return live.count(std::string(i)) > 0; }});
  Doc_Form* plain = New_Doc_Form();
  plain->Header("Held", "1001");
  plain->lines->Add_Line("1001", 1);
  ASSERT_EQ(plain->Do_Save(), 0);
  struct Case {
    bool defined;
    long long rows_after_emptying;
  } cases[] = {{false, 1}, {true, 0}};
  for (const Case& c : cases) {
    if (c.defined) Register_Ctrl_Concurency("ZT_DOC_LOCK", "zt_doc_form", "doc_no");
    Doc_Form* f = New_Doc_Form();
    EXPECT_EQ(f->Get_Ctrl_Concurency("DOC_NO") != nullptr, c.defined);
    ASSERT_EQ(Load_Doc(f), 0);
    EXPECT_EQ(Count("S_CONCURENCY_TBL"), 1) << c.defined;
    // The user empties the key: a bound key lets the record go at once.
    f->Ctrl("DOC_NO")->AsText("");
    EXPECT_EQ(Count("S_CONCURENCY_TBL"), c.rows_after_emptying) << c.defined;
    f->Do_Clear_Form(f);
    EXPECT_EQ(Count("S_CONCURENCY_TBL"), 0);
  }
  // Registering again for the same form and control replaces the definition.
  Register_Ctrl_Concurency("ZT_DOC_LOCK2", "ZT_DOC_FORM", "DOC_NO");
  ASSERT_EQ(Concurency_Defs_Of_Form("ZT_DOC_FORM").size(), 1u);
  EXPECT_EQ(Concurency_Defs_Of_Form("ZT_DOC_FORM").front()->ID, "ZT_DOC_LOCK2");
}

TEST_P(DE_Form_Activation_Test, AControlOfASubDictionaryTakesTheDictionaryOfItsMastersValue) {
  register_module_dict("GL", New_Dict({.Id = "ZT_SUB", .Fld_Names = "ANAME", .Master_Dict_Id = "ZT_DACC"}));
  register_module_dict("GL", New_Dict({.Id = "ZT_SUB-1001", .Fld_Names = "ANAME", .Master_Dict_Id = "ZT_DACC"}));
  register_module_dict("GL", New_Dict({.Id = "ZT_SUB_1002", .Fld_Names = "ANAME", .Master_Dict_Id = "ZT_DACC"}));
  struct Case {
    const char* master_value;
    const char* dict;
  } cases[] = {{"1001", "ZT_SUB-1001"}, {"1002", "ZT_SUB_1002"}, {"1003", "ZT_SUB"}, {"", "ZT_SUB"}};
  for (const Case& c : cases) {
    Doc_Form* f = New_Doc_Form();
    O_Control* master = f->Ctrl("REF_ACC");
    master->Dict_ID("ZT_DACC");
    O_Control* sub = f->Ctrl("ANAME");
    sub->Dict_ID("ZT_SUB");
    sub->Load_From_Dict();
    sub->AsText("kept");
    master->AsText(c.master_value);
    f->Bind_Sub_Dicts();
    EXPECT_EQ(sub->Dictionary(), get_session_dict(session_id(), c.dict)) << c.master_value;
    EXPECT_EQ(sub->AsText(), "kept") << c.master_value;
  }
}

TEST_P(DE_Form_Activation_Test, AnEmptyRequiredBoxIsMarkedWhenTheSaveIsRefused) {
  Doc_Form* f = New_Doc_Form();
  O_Control* name = f->Ctrl("ANAME");
  O_Control* ref = f->Ctrl("REF_ACC");
  name->Save_Empty(false);
  const platform::Color plain = ref->Edit_Color();
  f->Header("", "1001");
  f->lines->Add_Line("1001", 1);
  EXPECT_EQ(f->Do_Save(), FIELDS_EMPTY);
  EXPECT_EQ(name->Edit_Color(), platform::make_rgb(0xF4, 0xAA, 0x39));
  EXPECT_EQ(ref->Edit_Color(), plain);
  EXPECT_EQ(Count(kHdr), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DE_Form_Activation_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
