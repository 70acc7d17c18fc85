// The additional data of a definition form, the roads a user takes: fields of the account the
// document refers to, picked with the form's "Add Ctrls", show in the "Additional Data" window at the
// form's next start, read from the account typed on the form; a company's additional field of the
// document's dictionary and its alternate code are typed in that window and saved, cleared and
// loaded with the record. A form without any of these has no "Additional Data" button.

#include <map>

#include "controls/combo_box.h"
#include "controls/dict_edit.h"
#include "controls/list_box.h"
#include "data_form_fixture.h"
#include "database/system_tables.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "forms/additional_data.h"
#include "forms/distr_header.h"
#include "dictionary/module_config.h"
#include "foundation/file_names.h"
#include "grids/grid_extra_cols.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Additional_Data_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Clear_Dict_Start_Lists();
    // The account's fields offered to forms (grid alias "NO").
    for (auto [field, aname, lname] : {std::tuple{"ANAME", "الاسم", "Name"}, {"HELD", "موقوف", "Held"}}) {
      O_Flds row;
      row.Add_Text_Fld("DICT_ID", "ZT_DACC");
      row.Add_Text_Fld("CTRL_NAME", std::string("C_") + field);
      row.Add_Text_Fld("GRID_ALIAS", "NO");
      row.Add_Text_Fld("AFLD_NAME", field);
      row.Add_Text_Fld("LFLD_NAME", field);
      row.Add_Text_Fld("ANAME", aname);
      row.Add_Text_Fld("LNAME", lname);
      row.Add_Text_Fld("DATA_TYPE", "C");
      row.Add_Text_Fld("CTRL_MODE", "E");
      ASSERT_EQ(Add_Rec(session_id(), "GL", "S_DICT_TABLE_FIELDS_TBL", row), 0);
    }
    Watch_Window();
  }
  void TearDown() override {
    Clear_Dict_Start_Lists();
    Forget_Distr_Dicts();
    Data_Form_Test::TearDown();
  }
  static O_Bar_Btn* Button(Doc_Form* f, std::string_view key) { return f->Panel()->Button(key); }
  static bool Shown(Doc_Form* f, std::string_view key) {
    O_Bar_Btn* b = Button(f, key);
    return b != nullptr && b->visible();
  }
  static void Click_Row(O_ListBox& list, int row) {
    const int h = list.ListBox()->item_height();
    platform::simulate_click(*list.ListBox(), 20, row * h + h / 2);
  }
  // Types into a data control of the window as the user does: its box emptied and focused, the text
  // typed, the box left.
  static void Type(O_Control& c, const std::string& text) {
    ASSERT_NE(c.Edit_Ctrl(), nullptr);
    c.AsText("");
    c.DoBuffer2Screen(c.Language());
    ASSERT_TRUE(c.Edit_Ctrl()->set_focus());
    platform::simulate_typing(*c.Edit_Ctrl(), text);
    c.DoValidate();
  }
  void Png(platform::WinControl& c, const std::string& name) {
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(c, png));
    png.save_to_file((Output_Dir() / ("additional_data_" + name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
  // SYS_BTN_EXTRA_DATA clicked; `in_window` runs while the window is shown, then its close button is
  // clicked. The number of windows opened.
  int Open_Window(Doc_Form* f, std::function<void(TAdditional_Data&)> in_window) {
    f_opened = 0;
    f_in_window = std::move(in_window);
    platform::Application::instance().process_messages();
    platform::simulate_click(*Button(f, "SYS_BTN_EXTRA_DATA"));
    f_in_window = nullptr;
    return f_opened;
  }
  void Watch_Window() {
    host.on_form(TAdditional_Data::Form_Id, [this](platform::Form& form) {
      auto& extra = dynamic_cast<TAdditional_Data&>(form);
      ++f_opened;
      form.show();
      if (f_in_window) f_in_window(extra);
      platform::simulate_click(*extra.Close_Btn());
      return form.modal_result();
    });
  }
  // The module's two distribution dictionaries: a forced cost centre and a project.
  void Register_Distr_Dicts() {
    register_module_dict("GL", New_Dict({.Id = "ZT_CC",
                                         .Obj_Name = {"مركز التكلفة", "Cost centre"},
                                         .Format = {.Length = 10},
                                         .Fld_Names = "CC_ID",
                                         .Distr_Is_forced = '1'}));
    register_module_dict("GL", New_Dict({.Id = "ZT_PRJ",
                                         .Obj_Name = {"المشروع", "Project"},
                                         .Format = {.Length = 10},
                                         .Fld_Names = "PRJ_ID"}));
    for (const char* id : {"ZT_CC", "ZT_PRJ"}) {
      O_Flds row;
      row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
      row.Add_Text_Fld("DICT_ID", id);
      row.Add_Text_Fld("DICT_MODULE_ID", "GL");
      row.Add_Text_Fld("MODULE_ID", "GL");
      ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_MODULE_TBL", row), 0);
    }
  }
  // A row of the company's additional fields of the document's dictionary.
  void Add_Extra_Field(const char* related, const char* show, int counter) {
    O_Flds row;
    row.Add_Text_Fld("MODULE_ID", "GL");
    row.Add_Text_Fld("COMP_ID", "001");
    row.Add_Text_Fld("DICT_ID", "ZT_DOC");
    row.Add_Text_Fld("RELATED_DICT", related);
    row.Add_Text_Fld("SHOW_TYPE", show);
    row.Add_Text_Fld("OBJ_ADD", "1");
    row.Add_Text_Fld("OBJ_SEGMENT", "0");
    row.Add_Num_Fld("COUNTER", counter);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_EXTRA_DATA_CONFIG_TBL", row), 0);
  }
  // A dictionary keyed by two fields, `master` then its code `code`, on a table of its own named
  // "<id>_TBL", registered with the module, with its rows (company, master value, code, name).
  struct Keyed_Row {
    const char* comp;
    const char* master;
    const char* code;
    const char* name;
  };
  void Keyed_Dict(const char* id, const char* aname, const char* lname, const char* master, const char* code,
                  std::initializer_list<Keyed_Row> rows) {
    static O_Comp_Info comp;
    static std::map<std::string, std::unique_ptr<O_Table_Info>> tables;
    const std::string table_name = std::string(id) + "_TBL";
    std::unique_ptr<O_Table_Info>& table = tables[table_name];
    if (!table) {
      table = test_db::Test_Sys_Table(table_name, std::string("ZK") + std::to_string(tables.size()), comp);
      Register_Table_Schema(table_name, {std::string(master) + ";C;20", std::string(code) + ";C;5", "ANAME;C;100"},
                            {{master, code}});
    }
    ASSERT_EQ(Prepare_Table(session_id(), *table, *Get_Table_Schema(table_name)), 0);
    auto dict = New_Dict({.Id = id,
                          .Obj_Name = {aname, lname},
                          .Format = {.Length = 5},
                          .Name_AFld_Name = "ANAME",
                          .Name_LFld_Name = "ANAME",
                          .Fld_Names = std::string(master) + ";" + code});
    dict->Master_Table_Info(table.get());
    register_module_dict("GL", std::move(dict));
    for (const Keyed_Row& r : rows) {
      O_Flds row;
      row.Add_Text_Fld("COMP_ID", r.comp);
      row.Add_Text_Fld(master, r.master);
      row.Add_Text_Fld(code, r.code);
      row.Add_Text_Fld("ANAME", r.name);
      ASSERT_EQ(Add_Rec(session_id(), "GL", table_name, row), 0);
    }
  }
  int f_opened = 0;
  std::function<void(TAdditional_Data&)> f_in_window;
  // The text the drop-down shows.
  static std::string Shown_Item(O_ComboBox& c) {
    const int i = c.Combo()->item_index();
    return i >= 0 && i < static_cast<int>(c.Combo()->items().size())
               ? Trim_Text(c.Combo()->items()[static_cast<std::size_t>(i)])
               : "";
  }
  std::string Stored(const std::string& field) {
    O_Flds k, row;
    k.Add_Text_Fld("DOC_NO", "000001");
    if (Read_Rec(session_id(), kHdr, &k, "", &row) != 0) return "?";
    return Trim_Text(row.Name_AsText(field));
  }
};

TEST_P(Additional_Data_Test, AFormWithoutAdditionalDataHidesTheButton) {
  Doc_Form* f = New_Doc_Form();
  EXPECT_EQ(f->Additional_Data_Form(), nullptr);
  ASSERT_NE(Button(f, "SYS_BTN_EXTRA_DATA"), nullptr);
  EXPECT_FALSE(Shown(f, "SYS_BTN_EXTRA_DATA"));
  EXPECT_FALSE(Shown(f, SYS_BTN_DISTR)) << "the form does not use distribution";
  EXPECT_EQ(f->Distr_Header_Form(), nullptr);
}

// "Add Ctrls" picks the account's name and held flag; the next start shows them for the account on
// the form, read again for another account, and nothing of them reaches the document's row.
TEST_P(Additional_Data_Test, FieldsPickedWithAddCtrlsShowTheReferredAccountsRecord) {
  Doc_Form* f = New_Doc_Form();
  f->show();
  host.on_form(TO_Add_Col_Dict_Form::Form_Id, [&](platform::Form& form) {
    auto& add = dynamic_cast<TO_Add_Col_Dict_Form&>(form);
    form.show();
    for (int row : {0, 0}) {
      Click_Row(add.Obj_List(), row);
      platform::simulate_click(*add.Sel_Btn());
    }
    platform::simulate_click(*add.Process_Button());
    return form.modal_result();
  });
  O_Bar_Btn* add_ctrls = Button(f, "SYS_BTN_ADD_CTRLS");
  ASSERT_NE(add_ctrls, nullptr);
  add_ctrls->set_visible(true);
  add_ctrls->set_enabled(true);
  platform::Application::instance().process_messages();
  platform::simulate_click(*add_ctrls);
  delete f;

  f = New_Doc_Form();
  f->show();
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  ASSERT_EQ(extra->Extra_ControlCount(), 2);
  EXPECT_TRUE(Shown(f, "SYS_BTN_EXTRA_DATA"));
  O_Control* name = extra->Control("REF_ACC_ANAME");
  O_Control* held = extra->Control("REF_ACC_HELD");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(name->Caption().LText(), "Account/Name");
  EXPECT_FALSE(name->F_Saved2Disk);

  for (auto [account, want_name, want_held] :
       {std::tuple{"1001", "Account 1001", "0"}, {"4001", "Account 4001", "1"}, {"", "", ""}}) {
    f->Ctrl("REF_ACC")->AsText(account);
    std::string seen_name, seen_held;
    ASSERT_EQ(Open_Window(f, [&](TAdditional_Data& w) {
                seen_name = Trim_Text(w.Control("REF_ACC_ANAME")->AsText());
                seen_held = Trim_Text(w.Control("REF_ACC_HELD")->AsText());
                if (std::string(account) == "1001") Png(w, "extra_ctrls");
              }),
              1);
    EXPECT_EQ(seen_name, want_name) << account;
    EXPECT_EQ(seen_held, want_held) << account;
  }
  // An Arabic form shows the window in Arabic.
  f->Language(T_Language::ARABIC);
  f->Ctrl("REF_ACC")->AsText("1001");
  Open_Window(f, [&](TAdditional_Data& w) {
    EXPECT_EQ(w.caption(), "البيانات الإضافية");
    Png(w, "extra_ctrls_ar");
  });
}

// The company's additional field of the document's dictionary (an account, kept in DA_ZT_DACC) and
// the dictionary's alternate code: typed in the window, saved with the record, emptied by a clear,
// shown again when the record is loaded. A configured field whose dictionary is unknown makes nothing.
TEST_P(Additional_Data_Test, AnAdditionalFieldTypedInTheWindowIsSavedAndLoadedWithTheRecord) {
  for (auto [related, counter] : {std::pair{"ZT_DACC", 1}, {"ZT_NO_SUCH_DICT", 2}}) {
    O_Flds row;
    row.Add_Text_Fld("MODULE_ID", "GL");
    row.Add_Text_Fld("COMP_ID", "001");
    row.Add_Text_Fld("DICT_ID", "ZT_DOC");
    row.Add_Text_Fld("RELATED_DICT", related);
    row.Add_Text_Fld("SHOW_TYPE", "TEXT");
    row.Add_Text_Fld("OBJ_ADD", "1");
    row.Add_Text_Fld("OBJ_SEGMENT", "0");
    row.Add_Num_Fld("COUNTER", counter);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_EXTRA_DATA_CONFIG_TBL", row), 0);
  }
  add_extra_data_dict("ZT_DOC");
  get_session_dict(session_id(), "ZT_DOC")->Has_Alternate = LOGIC_TRUE;
  ASSERT_EQ(Add_Table_Column(session_id(), kHdr, "S_ALTERNATE_ID", 20, T_Data_Type::IS_TEXT), 0);

  Doc_Form* f = New_Doc_Form();
  f->show();
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  std::vector<std::string> names;
  for (O_Control* c : extra->Controls()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"S_ALTERNATE_ID", "DA_ZT_DACC"}));
  EXPECT_TRUE(Shown(f, "SYS_BTN_EXTRA_DATA"));

  f->Header("Monthly rent", "1001");
  f->lines->Add_Line("1001", 750);
  ASSERT_EQ(Open_Window(f, [&](TAdditional_Data& w) {
              // An account the dictionary does not know is refused as it is left.
              Type(*w.Control("DA_ZT_DACC"), "9999");
              EXPECT_EQ(w.Control("DA_ZT_DACC")->DoValidate(), LOGIC_FALSE);
              Type(*w.Control("DA_ZT_DACC"), "1002");
              EXPECT_EQ(dynamic_cast<o_id_edit*>(w.Control("DA_ZT_DACC"))->name_astext(), "Account 1002");
              Png(w, "extra_field");
            }),
            1);
  EXPECT_EQ(extra->Control("DA_ZT_DACC")->AsText(), "1002");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_DACC"), "1002");
  EXPECT_EQ(Stored("S_ALTERNATE_ID"), "");

  f->Do_Clear_Form(f);
  EXPECT_EQ(Trim_Text(extra->Control("DA_ZT_DACC")->AsText()), "");
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(Trim_Text(extra->Control("DA_ZT_DACC")->AsText()), "1002");

  // Changed in the window and saved as a modification: the stored row follows.
  Open_Window(f, [&](TAdditional_Data& w) { Type(*w.Control("DA_ZT_DACC"), "1003"); });
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_DACC"), "1003");
}

// A field shown as a drop-down (any show type but "TEXT") lists the related dictionary's codes under
// their names; the code picked with the keys is what the record saves and what it shows again when
// loaded.
TEST_P(Additional_Data_Test, AFieldShownAsADropDownSavesTheCodePicked) {
  O_Flds row;
  row.Add_Text_Fld("MODULE_ID", "GL");
  row.Add_Text_Fld("COMP_ID", "001");
  row.Add_Text_Fld("DICT_ID", "ZT_DOC");
  row.Add_Text_Fld("RELATED_DICT", "ZT_DACC");
  row.Add_Text_Fld("SHOW_TYPE", "CODE");
  row.Add_Text_Fld("OBJ_ADD", "1");
  row.Add_Text_Fld("OBJ_SEGMENT", "0");
  row.Add_Num_Fld("COUNTER", 1);
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_EXTRA_DATA_CONFIG_TBL", row), 0);
  add_extra_data_dict("ZT_DOC");

  Doc_Form* f = New_Doc_Form();
  f->show();
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  auto* combo = dynamic_cast<O_ComboBox*>(extra->Control("DA_ZT_DACC"));
  ASSERT_NE(combo, nullptr);
  ASSERT_GE(combo->Combo()->items().size(), 2U);
  EXPECT_EQ(Trim_Text(combo->Combo()->items()[1]), "Account 1001");

  f->Header("Monthly rent", "1001");
  f->lines->Add_Line("1001", 750);
  ASSERT_EQ(Open_Window(f, [&](TAdditional_Data& w) {
              auto* c = dynamic_cast<O_ComboBox*>(w.Control("DA_ZT_DACC"));
              ASSERT_TRUE(c->Combo()->set_focus());
              platform::simulate_key(*c->Combo(), platform::vk::kDown);
              platform::simulate_key(*c->Combo(), platform::vk::kDown);
              EXPECT_EQ(Shown_Item(*c), "Account 1002");
              Png(w, "extra_drop_down");
            }),
            1);
  EXPECT_EQ(Trim_Text(combo->AsText()), "1002");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_DACC"), "1002");

  f->Do_Clear_Form(f);
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(Trim_Text(combo->AsText()), "1002");
  EXPECT_EQ(Shown_Item(*combo), "Account 1002");

  // Another code picked on the stored record and saved as a modification: the row follows.
  Open_Window(f, [&](TAdditional_Data& w) {
    auto* c = dynamic_cast<O_ComboBox*>(w.Control("DA_ZT_DACC"));
    ASSERT_TRUE(c->Combo()->set_focus());
    platform::simulate_key(*c->Combo(), platform::vk::kDown);
  });
  EXPECT_EQ(Trim_Text(combo->AsText()), "1003");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_DACC"), "1003");
}

// Accounts named by their short names, as the chart of accounts names them: an account typed with its
// full names only is named by those, as codes are named everywhere else, and one with short names by
// them; in the drop-down of accounts (no item without its name) and beside the account's code box.
TEST_P(Additional_Data_Test, ACodeWithoutShortNamesIsNamedByItsFullNames) {
  O_Dict* acc = get_session_dict(session_id(), "ZT_DACC");
  ASSERT_NE(acc, nullptr);
  acc->Name_AFld_Name = "ASHORT";
  acc->Name_LFld_Name = "LSHORT";
  O_Flds shorted;
  shorted.Add_Text_Fld("ACC_ID", "1004");
  shorted.Add_Text_Fld("ANAME", "Account 1004");
  shorted.Add_Text_Fld("ASHORT", "صندوق");
  shorted.Add_Text_Fld("LSHORT", "Cash");
  ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, shorted), 0);
  O_Flds full;
  full.Add_Text_Fld("ACC_ID", "1005");
  full.Add_Text_Fld("ANAME", "صندوق فرعي");
  full.Add_Text_Fld("LNAME", "Petty cash");
  ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, full), 0);
  using Names = std::pair<std::string, std::string>;
  // The fixture's accounts have an Arabic full name only.
  const std::vector<std::pair<std::string, Names>> expected = {
      {"1001", {"Account 1001", ""}}, {"1004", {"صندوق", "Cash"}}, {"1005", {"صندوق فرعي", "Petty cash"}}};
  for (const char* show : {"CODE", "TEXT"}) {
    SCOPED_TRACE(show);
    Delete_All_Rows(session_id(), "S_EXTRA_DATA_CONFIG_TBL");
    O_Flds row;
    row.Add_Text_Fld("MODULE_ID", "GL");
    row.Add_Text_Fld("COMP_ID", "001");
    row.Add_Text_Fld("DICT_ID", "ZT_DOC");
    row.Add_Text_Fld("RELATED_DICT", "ZT_DACC");
    row.Add_Text_Fld("SHOW_TYPE", show);
    row.Add_Text_Fld("OBJ_ADD", "1");
    row.Add_Text_Fld("OBJ_SEGMENT", "0");
    row.Add_Num_Fld("COUNTER", 1);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_EXTRA_DATA_CONFIG_TBL", row), 0);
    add_extra_data_dict("ZT_DOC");
    Doc_Form* f = New_Doc_Form();
    f->show();
    O_Control* c = f->Additional_Data_Form()->Control("DA_ZT_DACC");
    ASSERT_NE(c, nullptr);
    std::map<std::string, Names> named;
    if (auto* combo = dynamic_cast<O_ComboBox*>(c)) {
      const T_Strings &codes = combo->Items_Buffer_Latin(), &arabic = combo->Items_Arabic(), &latin = combo->Items_Latin();
      for (std::size_t i = 0; i < codes.size() && i < arabic.size() && i < latin.size(); ++i)
        named[Trim_Text(codes[i])] = {Trim_Text(arabic[i]), Trim_Text(latin[i])};
      for (const auto& [code, names] : named) {
        if (!code.empty()) {
          EXPECT_FALSE(names.first.empty()) << code;
        }
      }
    } else {
      auto* edit = dynamic_cast<o_id_edit*>(c);
      ASSERT_NE(edit, nullptr);
      Open_Window(f, [&](TAdditional_Data& w) {
        for (const auto& [code, names] : expected) {
          Type(*edit, code);
          edit->Language(T_Language::ARABIC);
          const std::string arabic = Trim_Text(edit->name_astext());
          edit->Language(T_Language::LATIN);
          named[code] = {arabic, Trim_Text(edit->name_astext())};
        }
        edit->Language(w.Language());
        Png(w, "extra_full_names");
      });
    }
    for (const auto& [code, names] : expected) EXPECT_EQ(named[code], names) << code;
  }
}

// A document form that uses distribution: the module's two distribution dictionaries (a forced cost
// centre, a project) are typed in the window "&Distribute" opens; the save is refused while the
// cost centre is empty, and once given both are stored in the header's row and loaded with it.
TEST_P(Additional_Data_Test, TheHeadersDistributionIsTypedInItsWindowAndSavedWithTheRecord) {
  Register_Distr_Dicts();
  if (HasFatalFailure()) return;
  auto* f = new Doc_Form(&platform::Application::instance(), session_id());
  f->prop->Use_Distr = LOGIC_TRUE;
  Open_Form(f);
  f->show();
  TDict_Distr_Header_Trans* distr = f->Distr_Header_Form();
  ASSERT_NE(distr, nullptr);
  ASSERT_EQ(distr->Ctrl_Count(), 2);
  ASSERT_TRUE(Shown(f, SYS_BTN_DISTR));
  EXPECT_EQ(Button(f, SYS_BTN_DISTR)->F_Cap.LText(), "&Distribute");
  const std::string cc = "DICT_DISTR_HEADER_TRANS_DA_ZT_CC", prj = "DICT_DISTR_HEADER_TRANS_DA_ZT_PRJ";

  // What the window is given: the two codes typed, and the PNG's name (none when empty).
  std::string cc_text, prj_text, png;
  int opened = 0;
  host.on_form(TDict_Distr_Header_Trans::Form_Id, [&](platform::Form& form) {
    auto& w = dynamic_cast<TDict_Distr_Header_Trans&>(form);
    ++opened;
    form.show();
    Type(*w.Control(cc), cc_text);
    Type(*w.Control(prj), prj_text);
    if (!png.empty()) Png(w, png);
    platform::simulate_click(*w.Close_Btn());
    return form.modal_result();
  });
  auto open = [&](const std::string& cc_typed, const std::string& prj_typed, const std::string& png_name) {
    cc_text = cc_typed;
    prj_text = prj_typed;
    png = png_name;
    opened = 0;
    platform::Application::instance().process_messages();
    platform::simulate_click(*Button(f, SYS_BTN_DISTR));
    return opened;
  };
  f->Header("Monthly rent", "1001");
  f->lines->Add_Line("1001", 750);
  ASSERT_EQ(open("", "P9", ""), 1);
  EXPECT_EQ(f->Do_Save(), -1107) << "the forced cost centre is empty";
  EXPECT_EQ(Count(kHdr), 0);

  ASSERT_EQ(open("C1", "P9", "distr_header"), 1);
  // The lines take the header's distribution into their empty cells.
  O_Flds for_lines;
  f->Get_Distr_As_Flds(for_lines);
  EXPECT_EQ(for_lines.Name_AsText("DA_ZT_CC"), "C1");
  EXPECT_EQ(for_lines.Name_AsText("DA_ZT_PRJ"), "P9");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_CC"), "C1");
  EXPECT_EQ(Stored("DA_ZT_PRJ"), "P9");
  f->Do_Clear_Form(f);
  EXPECT_EQ(Trim_Text(distr->Control(cc)->AsText()), "");
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(Trim_Text(distr->Control(cc)->AsText()), "C1");
  EXPECT_EQ(Trim_Text(distr->Control(prj)->AsText()), "P9");
}

// On a form with a page control the distribution sits on a tab "Distributed Dictionary" of it, down
// the tab from its top left; the "&Distribute" button is hidden, and what is typed on the tab is saved
// with the record.
TEST_P(Additional_Data_Test, OnAFormWithPagesTheDistributionIsATab) {
  Register_Distr_Dicts();
  if (HasFatalFailure()) return;
  auto* f = new Doc_Form(&platform::Application::instance(), session_id());
  f->prop->Use_Distr = LOGIC_TRUE;
  auto* pages = new platform::PageControl(f);
  pages->set_parent(f);
  pages->set_bounds(8, f->client_height(), 560, 140);
  auto* main = new platform::TabSheet(f);
  main->set_page_control(pages);
  main->set_text("Main");
  f->set_client_size(f->client_width(), f->client_height() + 150);
  Open_Form(f);
  f->show();
  ASSERT_EQ(pages->page_count(), 2);
  platform::TabSheet* tab = pages->page(1);
  EXPECT_EQ(tab->text(), "Distributed Dictionary");
  EXPECT_FALSE(Shown(f, SYS_BTN_DISTR)) << "nothing for the button to open";
  TDict_Distr_Header_Trans* distr = f->Distr_Header_Form();
  ASSERT_NE(distr, nullptr);
  O_Control* cc = distr->Control("DICT_DISTR_HEADER_TRANS_DA_ZT_CC");
  O_Control* prj = distr->Control("DICT_DISTR_HEADER_TRANS_DA_ZT_PRJ");
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(prj, nullptr);
  EXPECT_EQ(cc->parent(), tab);
  EXPECT_EQ(prj->parent(), tab);
  EXPECT_EQ(std::pair(cc->left(), cc->top()), std::pair(5, 35));
  EXPECT_EQ(std::pair(prj->left(), prj->top()), std::pair(5, 60));

  pages->set_active_page_index(1);
  f->Header("Tabbed", "1001");
  f->lines->Add_Line("1001", 75);
  Type(*cc, "C7");
  Png(*f, "distr_tab");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_CC"), "C7");
  f->Do_Clear_Form(f);
  EXPECT_EQ(Trim_Text(cc->AsText()), "");
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(Trim_Text(cc->AsText()), "C7");
  f->Language(T_Language::ARABIC);
  pages->set_active_page_index(1);
  EXPECT_EQ(tab->text(), "العناصر التوزيعية");
  EXPECT_EQ(cc->Caption_astext(), "مركز التكلفة");
  Png(*f, "distr_tab_ar");
}

// The additional fields list and take only the company's codes: an account of another company typed
// in the account field is refused as an unknown one, and the city drop-down (a dictionary keyed by
// country and city whose current country is "JO") lists this company's cities of that country.
TEST_P(Additional_Data_Test, AdditionalFieldsOfferAndTakeOnlyTheCompanysCodes) {
  ASSERT_NO_FATAL_FAILURE(Keyed_Dict("ZT_DCITY", "المدينة", "City", "CTRY_ID", "CITY_ID",
                                     {{"001", "JO", "AMM", "Amman"},
                                      {"001", "JO", "IRB", "Irbid"},
                                      {"001", "SA", "RUH", "Riyadh"},
                                      {"002", "JO", "ZRQ", "Zarqa"}}));
  {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", "002");
    row.Add_Text_Fld("ACC_ID", "5001");
    row.Add_Text_Fld("ANAME", "Another company's account");
    ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, row), 0);
  }
  ASSERT_NO_FATAL_FAILURE(Add_Extra_Field("ZT_DACC", "TEXT", 1));
  ASSERT_NO_FATAL_FAILURE(Add_Extra_Field("ZT_DCITY", "COMBO", 2));
  add_extra_data_dict("ZT_DOC");
  get_session_dict(session_id(), "ZT_DCITY")->Init_Value.AsText("JO");

  Doc_Form* f = New_Doc_Form();
  f->show();
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  auto* cities = dynamic_cast<O_ComboBox*>(extra->Control("DA_ZT_DCITY"));
  ASSERT_NE(cities, nullptr);
  EXPECT_EQ(cities->Items_Buffer_Latin(), (T_Strings{"", "AMM", "IRB"})) << "this company's cities of JO";
  T_Strings shown_items;
  for (const std::string& item : cities->Items_Latin()) shown_items.push_back(Trim_Text(item));
  EXPECT_EQ(shown_items, (T_Strings{"None", "Amman", "Irbid"}));

  f->Header("Trip", "1001");
  f->lines->Add_Line("1001", 20);
  ASSERT_EQ(Open_Window(f, [&](TAdditional_Data& w) {
              O_Control& account = *w.Control("DA_ZT_DACC");
              Type(account, "5001");
              EXPECT_EQ(account.DoValidate(), LOGIC_FALSE) << "another company's account";
              Type(account, "1002");
              EXPECT_EQ(account.DoValidate(), LOGIC_TRUE);
              // The city chosen from the list with the keyboard: Irbid, two down from "None".
              ASSERT_TRUE(cities->Combo()->set_focus());
              for (int i = 0; i < 5 && cities->Selected_Item() < 2; ++i) platform::simulate_key(w, platform::vk::kDown);
              EXPECT_EQ(Trim_Text(cities->ltext_caption()), "Irbid");
              Png(w, "company_codes");
            }),
            1);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_DACC"), "1002");
  EXPECT_EQ(Stored("DA_ZT_DCITY"), "IRB");
}

// The sub-account drop-down (a dictionary keyed by the account and the sub-account, the account being
// a field of the document's record, REF_ACC) offers the codes under the record's account, whichever
// road the account takes onto the form: none without one, the typed account's once the list is shown
// or entered, the stored record's when it is loaded (its stored code shown chosen), none again after a
// clear. Another company's sub-account of the same account is never offered.
TEST_P(Additional_Data_Test, TheDropDownOffersTheCodesUnderTheRecordsKeyValues) {
  ASSERT_NO_FATAL_FAILURE(Keyed_Dict("ZT_DSUB", "الحساب الفرعي", "Sub-account", "REF_ACC", "SUB_ID",
                                     {{"001", "1001", "S1", "Sub one"},
                                      {"001", "1001", "S2", "Sub two"},
                                      {"001", "1002", "S3", "Sub three"},
                                      {"002", "1001", "S9", "Other company"}}));
  ASSERT_NO_FATAL_FAILURE(Add_Extra_Field("ZT_DSUB", "CODE", 1));
  add_extra_data_dict("ZT_DOC");

  Doc_Form* f = New_Doc_Form();
  f->show();
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  auto* subs = dynamic_cast<O_ComboBox*>(extra->Control("DA_ZT_DSUB"));
  ASSERT_NE(subs, nullptr);
  // The codes offered (after the empty "None") and the texts the user reads.
  auto offered = [&] { return T_Strings(subs->Items_Buffer_Latin().begin() + 1, subs->Items_Buffer_Latin().end()); };
  auto read = [&] {
    T_Strings texts;
    for (const std::string& item : subs->Combo()->items()) texts.push_back(Trim_Text(item));
    return texts;
  };
  EXPECT_EQ(offered(), T_Strings{}) << "no account on the record yet";

  ASSERT_NO_FATAL_FAILURE(Type(*f->Ctrl("ANAME"), "Trip"));
  ASSERT_NO_FATAL_FAILURE(Type(*f->Ctrl("REF_ACC"), "1001"));
  f->lines->Add_Line("1001", 20);
  ASSERT_EQ(Open_Window(f, [&](TAdditional_Data& w) {
              EXPECT_EQ(offered(), (T_Strings{"S1", "S2"})) << "the typed account's, this company's";
              EXPECT_EQ(read(), (T_Strings{"None", "Sub one", "Sub two"}));
              ASSERT_TRUE(subs->Combo()->set_focus());
              for (int i = 0; i < 5 && subs->Selected_Item() < 2; ++i) platform::simulate_key(w, platform::vk::kDown);
              EXPECT_EQ(Shown_Item(*subs), "Sub two");
              Png(w, "key_values");
            }),
            1);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("DA_ZT_DSUB"), "S2");

  f->Do_Clear_Form(f);
  EXPECT_EQ(offered(), T_Strings{}) << "cleared";
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(offered(), (T_Strings{"S1", "S2"})) << "the loaded record's account";
  EXPECT_EQ(Shown_Item(*subs), "Sub two") << "its stored code";
  EXPECT_EQ(f->DataChanged(), LOGIC_FALSE) << "reading the list changes nothing";

  // Another account typed on the form: the list follows once the user comes to it.
  ASSERT_NO_FATAL_FAILURE(Type(*f->Ctrl("REF_ACC"), "1002"));
  ASSERT_EQ(Open_Window(f, [&](TAdditional_Data& w) {
              ASSERT_TRUE(subs->Combo()->set_focus());
              EXPECT_EQ(offered(), T_Strings{"S3"});
              // The record's code is kept as it was, shown as no choice: the list does not offer it.
              EXPECT_EQ(Trim_Text(subs->AsText()), "S2");
              EXPECT_EQ(subs->Selected_Item(), -1);
              w.Take_Language(T_Language::ARABIC);
              Png(w, "key_values_ar");
            }),
            1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Additional_Data_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
