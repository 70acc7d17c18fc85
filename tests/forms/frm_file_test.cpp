// Definition files, as an installation sets them up: a ".FRM" file in the data folder's INI folder adds
// controls to the document form (a code with its name on one line, a number, a date at a fixed place),
// hides one it has and adds a column to its lines; what is typed into the new controls is saved with
// the record and loaded back. The file is other people's configuration: names that are not plain
// names, unknown tables and grids are refused with a message saying which section and why, nothing of
// them runs, and only an administrator's start adds columns to a table. An "_INI_CTRL_" file gives
// the form's "Additional Data" window its controls.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "controls/date_edit.h"
#include "controls/dict_edit.h"
#include "controls/num_edit.h"
#include "data_form_fixture.h"
#include "database/table_schema_ops.h"
#include "forms/additional_data.h"
#include "forms/frm_file.h"
#include "foundation/file_names.h"
#include "grids/column.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Frm_File_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_User("ADM", "A");
    Add_User("CLERK", "N");
    set_session_user_id(session_id(), "ADM");
  }
  void Write(const std::string& name, const std::string& text) {
    const std::string folder = Path_With_Slash(get_session_path(session_id())) + "INI/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + name) << text;
  }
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
    png.save_to_file((Output_Dir() / ("frm_file_" + name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
  std::string Stored(const std::string& field) {
    O_Flds k, row;
    k.Add_Text_Fld("DOC_NO", "000001");
    if (Read_Rec(session_id(), kHdr, &k, "", &row) != 0) return "?";
    return Trim_Text(row.Name_AsText(field));
  }
  bool Has_Column(const char* table, const std::string& column) {
    return Table_Has_Column(session_id(), Get_Table_Info(session_id(), table), column) == LOGIC_TRUE;
  }
  std::string Shown_Text() const {
    std::string all;
    for (const std::string& s : shown) all += s + "\n";
    return all;
  }
};

constexpr const char* kFrm =
    "[SUP_ACC]\nCTRL_TYPE=ID\nDICT_ID=ZT_DACC\nACAPTION=حساب المورد\nLCAPTION=Supplier\nSAVED=1\nFLD_NAME=SUP_ACC\n"
    "VALIDATE=1\n"
    "[SUP_NAME]\nCTRL_TYPE=TEXT\nACAPTION=اسم المورد\nLCAPTION=Supplier name\nEXTERNAL=1\nMASTER_CTRL=SUP_ACC\n"
    "FLD_NAME=ANAME\nMASTER_FLD_NAME=ANAME\nCTRL_MODE=DS\n"
    "[QTY]\nCTRL_TYPE=NUM\nLCAPTION=Quantity\nSAVED=1\nFLD_NAME=QTY\nDECIMALS=3\nWIDTH=220\n"
    "[DUE]\nCTRL_TYPE=DATE\nLCAPTION=Due\nSAVED=1\nFLD_NAME=DUE_DATE\nLEFT=470\nTOP=97\nINIT_TODAY=0\n"
    "[ANAME]\nCTRL_MODE=H\n"
    "[NOTE_COL]\nPARENT_NAME=LINES\nCTRL_TYPE=T\nLCAPTION=Note\nFLD_NAME=LINE_NOTE\nSAVED=1\nWIDTH=120\n";

// The controls are made, placed and bound as the file says; the saved ones get their columns (an
// administrator's start) and keep what is typed through a save and a load.
TEST_P(Frm_File_Test, AFilesControlsArePlacedBoundSavedAndLoadedBack) {
  Doc_Form* plain = New_Doc_Form();
  const int lowest = plain->max_bottom();
  const std::string aname_caption = plain->Ctrl("ANAME")->Caption().LText();
  delete plain;

  Write("ZT_DOC_FORM_001.FRM", kFrm);
  Doc_Form* f = New_Doc_Form();
  f->show();
  EXPECT_TRUE(shown.empty()) << Shown_Text();
  auto* sup = dynamic_cast<o_id_edit*>(f->Ctrl("SUP_ACC"));
  auto* sup_name = f->Ctrl("SUP_NAME");
  auto* qty = dynamic_cast<O_Num_EDIT*>(f->Ctrl("QTY"));
  auto* due = dynamic_cast<O_Date_EDIT*>(f->Ctrl("DUE"));
  ASSERT_NE(sup, nullptr);
  ASSERT_NE(sup_name, nullptr);
  ASSERT_NE(qty, nullptr);
  ASSERT_NE(due, nullptr);
  // Below the lowest control; the name on its code's line, 5 pixels right of it; the next line 25 down.
  EXPECT_EQ(sup->top(), lowest + 10);
  EXPECT_EQ(sup->left(), 5);
  EXPECT_EQ(sup->width(), 180);
  EXPECT_EQ(sup->Caption_Width(), 80);
  EXPECT_EQ(sup_name->top(), sup->top());
  EXPECT_EQ(sup_name->left(), sup->left() + sup->width() + 5);
  EXPECT_EQ(qty->top(), sup->top() + 25);
  EXPECT_EQ(qty->width(), 220);
  EXPECT_EQ(qty->Decimals(), 3);
  EXPECT_EQ(due->left(), 470);
  EXPECT_EQ(due->top(), 97);
  EXPECT_GE(f->client_height(), qty->top() + qty->height() + 5);
  EXPECT_EQ(sup->Caption().LText(), "Supplier");
  EXPECT_EQ(sup->Caption().AText(), "حساب المورد");
  EXPECT_EQ(sup->Dict_ID(), "ZT_DACC");
  EXPECT_TRUE(sup->Button_Visible()) << "a code of a dictionary searches";
  EXPECT_FALSE(dynamic_cast<O_PreEDIT*>(sup_name)->Button_Visible()) << "a displayed control does not";
  EXPECT_TRUE(sup->F_Saved2Disk);
  EXPECT_FALSE(sup_name->F_Saved2Disk);
  // An existing control given only a mode: hidden, its caption as designed.
  EXPECT_FALSE(f->Ctrl("ANAME")->visible());
  EXPECT_EQ(f->Ctrl("ANAME")->Caption().LText(), aname_caption);
  // The line grid's new column, captioned and sized.
  O_Column* note = f->grid->get_column_by_id("NOTE_COL");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Caption().LText(), "Note");
  EXPECT_EQ(note->Col_Width(), 120);
  // The columns of the saved controls, added by the administrator's start.
  for (const char* column : {"SUP_ACC", "QTY", "DUE_DATE"}) EXPECT_TRUE(Has_Column(kHdr, column)) << column;
  EXPECT_FALSE(Has_Column(kHdr, "SUP_NAME"));
  Png(*f, "form");

  // Typed, saved, cleared and loaded back.
  Type(*sup, "1002");
  EXPECT_EQ(sup->name_astext(), "Account 1002");
  EXPECT_EQ(Trim_Text(sup_name->AsText()), "Account 1002") << "the name follows its code";
  Type(*qty, "12.5");
  Type(*due, "01/02/2026");
  const std::string due_text = due->AsText();
  f->Header("Supplies");
  f->lines->Add_Line("1001", 750);
  ASSERT_EQ(f->Do_Save(), 0) << Shown_Text();
  EXPECT_EQ(Stored("SUP_ACC"), "1002");
  EXPECT_EQ(std::stold(Stored("QTY")), 12.5L);
  EXPECT_FALSE(Stored("DUE_DATE").empty());
  f->Do_Clear_Form(f);
  EXPECT_EQ(Trim_Text(sup->AsText()), "");
  EXPECT_EQ(Trim_Text(sup_name->AsText()), "");
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(Trim_Text(sup->AsText()), "1002");
  EXPECT_EQ(Trim_Text(sup_name->AsText()), "Account 1002");
  EXPECT_EQ(qty->AsNum(), 12.5L);
  EXPECT_EQ(due->AsText(), due_text);
  Png(*f, "loaded");
}

// Sections that would put outside text into SQL or reach what the form does not have are skipped,
// each named in the message; the form still works and nothing ran.
TEST_P(Frm_File_Test, HostileAndDamagedFilesAreRefusedWithAMessageAndNothingRuns) {
  const long long users = Count("S_User_Tbl");
  Write("ZT_DOC_FORM_001.FRM",
        "[BAD_FIELD]\nCTRL_TYPE=TEXT\nSAVED=1\nFLD_NAME=X VARCHAR(10); DROP TABLE ZT_DOC_HDR\n"
        "[BAD_NAME]\nCTRL=A B\nCTRL_TYPE=NUM\n"
        "[RUN_ME]\nCTRL_TYPE=EXEC\n"
        "[BAD_GRID]\nCTRL_TYPE=GRID\nTABLE_INFO_NAME=ZT_DOC_HDR; DELETE FROM S_USER_TBL\n"
        "[LOST_COL]\nPARENT_NAME=NO_SUCH_GRID\nFLD_NAME=ACC_ID\n"
        "[HUGE]\nCTRL_TYPE=TEXT\nWIDTH=2147483600\n"
        "[FAR]\nCTRL_TYPE=TEXT\nLEFT=99999999999999999999\n"
        "[GOOD]\nCTRL_TYPE=TEXT\nLCAPTION=Good\n");
  Doc_Form* f = New_Doc_Form();
  ASSERT_EQ(shown.size(), 1u) << Shown_Text();
  const std::string& msg = shown[0];
  EXPECT_NE(msg.find("ZT_DOC_FORM"), std::string::npos) << msg;
  for (const char* part : {"[BAD_FIELD]: FLD_NAME", "[BAD_NAME]: CTRL", "[RUN_ME]: CTRL_TYPE \"EXEC\"",
                           "[BAD_GRID]: TABLE_INFO_NAME", "[LOST_COL]: PARENT_NAME \"NO_SUCH_GRID\"",
                           "[HUGE]: the line WIDTH=2147483600 is out of range",
                           "[FAR]: the line LEFT=99999999999999999999 is out of range"})
    EXPECT_NE(msg.find(part), std::string::npos) << part << " in " << msg;
  for (const char* name : {"BAD_FIELD", "BAD_NAME", "A B", "RUN_ME", "HUGE", "FAR"}) EXPECT_EQ(f->Ctrl(name), nullptr) << name;
  EXPECT_EQ(f->find_component("BAD_GRID"), nullptr);
  ASSERT_NE(f->Ctrl("GOOD"), nullptr) << "a sound section beside them is read";
  EXPECT_EQ(f->Ctrl("GOOD")->Caption().LText(), "Good");
  EXPECT_EQ(Count("S_User_Tbl"), users);
  f->Header("Still saved");
  f->lines->Add_Line("1001", 750);
  ASSERT_EQ(f->Do_Save(), 0) << Shown_Text();
  EXPECT_EQ(Stored("ANAME"), "Still saved");
  delete f;

  // A far size or position in another spelling the reader takes (a decimal, an exponent) is as far;
  // a size in range stays read whatever its spelling.
  const struct {
    const char* line;
    bool refused;
  } spellings[] = {{"WIDTH=2147483600.5", true}, {"WIDTH=2.1474836e9", true}, {"HEIGHT=1E8", true},
                   {"LEFT=-99999999.5", true},   {"TOP=1e99999", true},       {"CAPTION_WIDTH=40000.0", true},
                   {"WIDTH=1.2e2", false},       {"WIDTH=120.5", false}};
  std::string frm;
  for (std::size_t k = 0; k < std::size(spellings); ++k)
    frm += "[SPELT" + std::to_string(k) + "]\nCTRL_TYPE=TEXT\n" + spellings[k].line + "\n";
  shown.clear();
  Write("ZT_DOC_FORM_001.FRM", frm);
  f = New_Doc_Form();
  ASSERT_EQ(shown.size(), 1u) << Shown_Text();
  for (std::size_t k = 0; k < std::size(spellings); ++k) {
    const std::string name = "SPELT" + std::to_string(k);
    const std::string part = "[" + name + "]: the line " + spellings[k].line + " is out of range";
    EXPECT_EQ(shown[0].find(part) != std::string::npos, spellings[k].refused) << part << " in " << shown[0];
    EXPECT_EQ(f->Ctrl(name) == nullptr, spellings[k].refused) << spellings[k].line;
  }
  if (O_Control* kept = f->Ctrl("SPELT6")) EXPECT_EQ(kept->width(), 120);
  delete f;

  // A file that holds no section at all: the form as designed, and a message saying so.
  shown.clear();
  Write("ZT_DOC_FORM_001.FRM", "this is not a definition file\n\x01\x02 = =\n");
  f = New_Doc_Form();
  ASSERT_EQ(shown.size(), 1u) << Shown_Text();
  EXPECT_NE(shown[0].find("holds no section"), std::string::npos) << shown[0];
  EXPECT_NE(f->Ctrl("ANAME"), nullptr);
  EXPECT_EQ(f->Ctrl("GOOD"), nullptr);
}

// Only an administrator's start changes a table: for a clerk a new saved control whose column is
// missing is shown, not saved, and the message says so; the administrator's next start adds it.
TEST_P(Frm_File_Test, OnlyAnAdministratorsStartAddsColumns) {
  Write("ZT_DOC_FORM_001.FRM", "[REMARK]\nCTRL_TYPE=TEXT\nLCAPTION=Remark\nSAVED=1\nFLD_NAME=REMARK\n");
  set_session_user_id(session_id(), "CLERK");
  Doc_Form* f = New_Doc_Form();
  f->show();
  EXPECT_FALSE(Has_Column(kHdr, "REMARK"));
  ASSERT_NE(f->Ctrl("REMARK"), nullptr);
  EXPECT_FALSE(f->Ctrl("REMARK")->F_Saved2Disk);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("REMARK is not in the table yet"), std::string::npos) << shown[0];
  f->Header("Clerk's");
  f->lines->Add_Line("1001", 750);
  Type(*f->Ctrl("REMARK"), "kept on the form only");
  ASSERT_EQ(f->Do_Save(), 0) << Shown_Text();
  EXPECT_EQ(Stored("ANAME"), "Clerk's");
  delete f;

  shown.clear();
  set_session_user_id(session_id(), "ADM");
  f = New_Doc_Form();
  f->show();
  EXPECT_TRUE(shown.empty()) << Shown_Text();
  EXPECT_TRUE(Has_Column(kHdr, "REMARK"));
  ASSERT_EQ(Load_Doc(f), 0) << Shown_Text();
  Type(*f->Ctrl("REMARK"), std::string(90, 'r'));
  ASSERT_EQ(f->Do_Save(), 0) << Shown_Text();
  EXPECT_EQ(Stored("REMARK"), std::string(90, 'r')) << "a text column of size 100";
}

// The "_INI_CTRL_" file gives the "Additional Data" window its controls: the button shows, and a value
// typed in the window is saved with the record and loaded with it.
TEST_P(Frm_File_Test, TheIniCtrlFileFillsTheAdditionalDataWindow) {
  Write("ZT_DOC_FORM_INI_CTRL_001.FRM",
        "[CONTACT]\nCTRL_TYPE=TEXT\nACAPTION=جهة الاتصال\nLCAPTION=Contact\nSAVED=1\nFLD_NAME=CONTACT\n");
  int opened = 0;
  std::function<void(TAdditional_Data&)> in_window;
  host.on_form(TAdditional_Data::Form_Id, [&](platform::Form& form) {
    auto& extra = dynamic_cast<TAdditional_Data&>(form);
    ++opened;
    form.show();
    if (in_window) in_window(extra);
    platform::simulate_click(*extra.Close_Btn());
    return form.modal_result();
  });
  Doc_Form* f = New_Doc_Form();
  f->show();
  EXPECT_TRUE(shown.empty()) << Shown_Text();
  EXPECT_EQ(f->Ctrl("CONTACT"), nullptr) << "the window's control, not the form's";
  O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_EXTRA_DATA");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->visible());
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  ASSERT_NE(extra->Control("CONTACT"), nullptr);
  EXPECT_TRUE(Has_Column(kHdr, "CONTACT"));

  f->Header("With a contact");
  f->lines->Add_Line("1001", 750);
  in_window = [&](TAdditional_Data& w) {
    EXPECT_EQ(w.Control("CONTACT")->Caption().LText(), "Contact");
    Type(*w.Control("CONTACT"), "Mrs Haddad");
    Png(w, "additional");
  };
  platform::Application::instance().process_messages();
  platform::simulate_click(*button);
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(f->Do_Save(), 0) << Shown_Text();
  EXPECT_EQ(Stored("CONTACT"), "Mrs Haddad");
  f->Do_Clear_Form(f);
  EXPECT_EQ(Trim_Text(extra->Control("CONTACT")->AsText()), "");
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(Trim_Text(extra->Control("CONTACT")->AsText()), "Mrs Haddad");
}

// On a form with pages the additional data sits on its own "Additional Data" tab, in the form's
// language, the window's button disabled; what is typed there is saved with the record.
TEST_P(Frm_File_Test, OnAFormWithPagesTheAdditionalDataIsATab) {
  Write("ZT_DOC_FORM_INI_CTRL_001.FRM",
        "[CONTACT]\nCTRL_TYPE=TEXT\nACAPTION=جهة الاتصال\nLCAPTION=Contact\nSAVED=1\nFLD_NAME=CONTACT\n"
        "[PHONE]\nCTRL_TYPE=TEXT\nLCAPTION=Phone\nSAVED=1\nFLD_NAME=PHONE\nLEFT=200\nTOP=60\n");
  auto* f = new Doc_Form(&platform::Application::instance(), session_id());
  auto* pages = new platform::PageControl(f);
  pages->set_parent(f);
  pages->set_bounds(8, f->client_height(), 560, 140);
  auto* main = new platform::TabSheet(f);
  main->set_page_control(pages);
  main->set_text("Main");
  f->set_client_size(f->client_width(), f->client_height() + 150);
  Open_Form(f);
  f->show();
  EXPECT_TRUE(shown.empty()) << Shown_Text();
  ASSERT_EQ(pages->page_count(), 2);
  platform::TabSheet* tab = pages->page(1);
  EXPECT_EQ(tab->text(), "Additional Data");
  TAdditional_Data* extra = f->Additional_Data_Form();
  ASSERT_NE(extra, nullptr);
  O_Control* contact = extra->Control("CONTACT");
  O_Control* phone = extra->Control("PHONE");
  ASSERT_NE(contact, nullptr);
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(contact->parent(), tab);
  EXPECT_EQ(contact->top(), 15);
  EXPECT_EQ(contact->left(), 10);
  EXPECT_EQ(phone->left(), 200) << "a fixed place is kept";
  EXPECT_EQ(phone->top(), 60);
  EXPECT_FALSE(f->Panel()->Button("SYS_BTN_EXTRA_DATA")->enabled());

  pages->set_active_page_index(1);
  f->Header("On the tab");
  f->lines->Add_Line("1001", 750);
  Type(*contact, "Mr Saleh");
  Png(*f, "tab");
  ASSERT_EQ(f->Do_Save(), 0) << Shown_Text();
  EXPECT_EQ(Stored("CONTACT"), "Mr Saleh");
  f->Language(T_Language::ARABIC);
  pages->set_active_page_index(1);
  EXPECT_EQ(tab->text(), "البيانات الإضافية");
  EXPECT_EQ(contact->Caption_astext(), "جهة الاتصال");
  Png(*f, "tab_arabic");
}

// A report criteria form's file names its advanced search's dictionaries; its controls are made as on
// any form, and the list is handed over (plain names only).
class Criteria_Form : public Doc_Form {
 public:
  using Doc_Form::Doc_Form;
  bool Is_Report_Criteria_Form() const override { return true; }
  void fill_Advanced_filter_list(const T_Strings& dict_ids) override { advanced = dict_ids; }
  T_Strings advanced;
};

TEST_P(Frm_File_Test, ACriteriaFormsFileNamesItsAdvancedSearchDictionaries) {
  Write("ZT_DOC_FORM_001.FRM",
        "[FROM_DATE]\nCTRL_TYPE=DATE\nLCAPTION=From\n[ADVANCE_BTN_SEC]\nDICT1=ZT_DACC\nDICT2=ZT_DOC\n"
        "DICT3=X;DROP\n");
  auto* f = Open_Form(new Criteria_Form(&platform::Application::instance(), session_id()));
  EXPECT_TRUE(shown.empty()) << Shown_Text();
  ASSERT_NE(f->Ctrl("FROM_DATE"), nullptr);
  EXPECT_EQ(f->advanced, (T_Strings{"ZT_DACC", "ZT_DOC"}));
  EXPECT_EQ(f->Ctrl("ADVANCE_BTN_SEC"), nullptr);
}

// A code box on a dictionary that names its codes by their short names (as the chart of accounts,
// the cost centres and the activities do), for a code kept with its full name only: the box's own
// name beside it shows that name once the code is typed, as the form's other name boxes do.
TEST_P(Frm_File_Test, ACodeKeptWithItsFullNameOnlyIsNamedBesideItsBox) {
  auto acc = New_Dict({.Id = "ZT_DACC_SHORT", .Name_AFld_Name = "ASHORT", .Name_LFld_Name = "LSHORT", .Fld_Names = "ACC_ID"});
  acc->Master_Table_Info(Doc_Tbls().acc.get());
  register_module_dict("GL", std::move(acc));
  Write("ZT_DOC_FORM_001.FRM",
        "[SUP_ACC]\nCTRL_TYPE=ID\nDICT_ID=ZT_DACC_SHORT\nACAPTION=حساب المورد\nLCAPTION=Supplier\nWIDTH=420\n"
        "VALIDATE=1\n");
  Doc_Form* f = New_Doc_Form();
  f->Language(T_Language::ARABIC);
  f->show();
  EXPECT_TRUE(shown.empty()) << Shown_Text();
  auto* sup = dynamic_cast<o_id_edit*>(f->Ctrl("SUP_ACC"));
  ASSERT_NE(sup, nullptr);
  ASSERT_GT(sup->Name_Label()->width(), 0) << "the file made room for the name";
  Type(*sup, "1002");
  EXPECT_EQ(Trim_Text(sup->AsText()), "1002");
  EXPECT_EQ(sup->name_atext(), "Account 1002");
  EXPECT_EQ(sup->Name_Label()->text(), "Account 1002");
  Png(*f, "full_name_only");
}

INSTANTIATE_TEST_SUITE_P(Engines, Frm_File_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
