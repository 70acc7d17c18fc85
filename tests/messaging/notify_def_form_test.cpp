// The road of a notification rule: an administrator on the document form presses its notification
// button. The definition form lists the form's rules (1, 2 and 5 are there), and he writes a new one:
// internal mail to a user, an SMS to the account's mobile (the SMS field kept for the accounts comes
// by itself), an e-mail to an address he used before; the rule fires for users 7 and 12 only (chosen
// in the object list editor); its filter compares two queries (typed in the line editor of a number
// line between brackets); its message carries the description. PROCESS writes rule 6. Typing 6
// brings it back on the form, both queries in their own cells, and saving it again keeps them.

#include <gmock/gmock.h>

#include <filesystem>

#include "../forms/data_form_fixture.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/memo.h"
#include "dictionary/system_services.h"
#include "forms/data_ctrl_makers.h"
#include "forms/med_form.h"
#include "forms/toolbars.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "messaging/dureve_forms.h"
#include "messaging/messaging_module.h"
#include "messaging/notification.h"
#include "messaging/notify_def_form.h"
#include "messaging/notify_filter_forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "reporting/model/user_emails.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// Fixture for the tests of the rule forms. Its helpers press buttons, type and pick items as a
// user would, while each test registers a handler per form id with host.on_form; a handler drives
// its form and returns the modal result. An ASSERT inside a void helper leaves only that helper,
// so the calling test carries on after it.
class Notify_Def_Form_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    // A skip or fatal failure in the base set-up ends only that function, so it has to be checked
    // here before the session is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // The program's start registers the data-bound controls' makers (combos, memos, check boxes).
    Register_Data_Ctrl_Makers();
    Add_User("SAM", "A");
    // The user type is kept because Current_User() is changed in place, and TearDown has to put
    // the old value back.
    kept_type_ = Current_User().Local_User_Type;
    Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
    ASSERT_EQ(Start_Messaging_Module(), 0);
    // Set only once the start has succeeded, so TearDown does not stop a module that failed to
    // start.
    started_ = true;
    // The tests compare the list of rule numbers exactly, so rules left by an earlier run must be
    // gone before the first one is saved.
    std::filesystem::remove_all(Folder());
  }
  // The module stops and the user type is restored before the base tears down what they rest on.
  void TearDown() override {
    if (started_) Stop_Messaging_Module();
    if (!IsSkipped()) Current_User().Local_User_Type = kept_type_;
    Data_Form_Test::TearDown();
  }
  // Adds the separator only when it is needed: "/data" and "/data/" both give "/data/NOTIFY/", and
  // an empty session path gives the relative "NOTIFY/".
  std::string Folder() {
    std::string folder = get_session_path(session_id());
    if (!folder.empty() && folder.back() != '/') folder += "/";
    return folder + "NOTIFY/";
  }
  // Saves a minimal rule straight through O_Notification, without the form, so that a test can
  // start with given numbers already taken. Its single receiver is user U9 by internal mail.
  void Rule(const std::string& no) {
    O_Notification rule;
    rule.Form_Name = "ZT_DOC_FORM";
    rule.Notify_No = no;
    rule.To_Users.Add_Notify(kSend_By_Dureve, kTo_User, "U9", "", "", "", nullptr);
    ASSERT_EQ(rule.Save(session_id()), 0);
  }
  // The cast gives null both for an unknown id and for a component that is not an o_button; either
  // way the failure names the id.
  static void Click(platform::Component& f, const std::string& id) {
    auto* b = dynamic_cast<o_button*>(f.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
  }
  // Rows count from 1. Missing rows are appended until the wanted one exists, so a test may go
  // straight to row 3 of an empty grid. The messages are pumped so that whatever the move queued
  // is done before the next step.
  static void Focus_Cell(U_Abs_form& f, O_Grid& g, const char* col, int row) {
    f.focus_control(&g, true);
    while (g.Row_Count() < row) g.Add_Empty_Row();
    g.Go_To(col, row);
    platform::Application::instance().process_messages();
  }
  // The old content is selected first so that the typed text replaces it instead of joining it,
  // and Tab leaves the cell as a user would. Without a plain edit in the cell the selection step
  // is skipped and the keys still go to the grid.
  static void Type_Cell(U_Abs_form& f, O_Grid& g, const char* col, int row, const std::string& text) {
    Focus_Cell(f, g, col, row);
    if (O_Cell_Editor* editor = g.Current_Column() ? g.Current_Column()->Edit_Control() : nullptr)
      if (auto* edit = dynamic_cast<platform::Edit*>(editor->Key_Control())) edit->select_all();
    platform::simulate_typing(g, text);
    platform::simulate_key(g, platform::vk::kTab);
    platform::Application::instance().process_messages();
  }
  // The user picks the item stored as `value` in the cell's drop-down.
  static void Choose_Cell(U_Abs_form& f, O_Grid& g, const char* col, int row, const std::string& value) {
    // The cell must be current before the column's editor is asked for and its item chosen.
    Focus_Cell(f, g, col, row);
    auto* column = dynamic_cast<O_Combo_Column*>(g.get_column_by_id(col));
    ASSERT_NE(column, nullptr) << col;
    // The lookup goes by the stored value and not by the caption shown; a value missing from the
    // list gives a negative index and fails with the column's name.
    const int index = column->Get_Value_Index(T_Language::LATIN, value);
    ASSERT_GE(index, 0) << col << " has no " << value;
    O_ComboBox* editor = Combo_Column_Editor(*column);
    ASSERT_NE(editor, nullptr) << col;
    editor->Selected_Item(index);
    platform::Application::instance().process_messages();
  }
  // The keys are sent to the form and reach the control through the focus, so the focus must be
  // set first. The closing Tab matters: leaving NOTIFY_NO is what brings a saved rule onto the
  // form.
  static void Type_In(U_Abs_form& f, O_Control* c, const std::string& text) {
    ASSERT_NE(c, nullptr);
    f.focus_control(c->Edit_Ctrl(), true);
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  // Gives the stored Latin values in list order. A null control, or one that is no combo, gives an
  // empty list, so a comparison with expected values fails instead of crashing.
  static std::vector<std::string> Combo_Values(O_Control* c) {
    std::vector<std::string> values;
    auto* combo = dynamic_cast<O_ComboBox*>(c);
    for (int i = 0; combo && i < combo->Items_Count(); ++i) values.push_back(combo->get_buffer_ltext(i));
    return values;
  }
  static std::vector<std::string> Column_Values(O_Column* c) {
    auto* combo = dynamic_cast<O_Combo_Column*>(c);
    return combo ? std::vector<std::string>(combo->Items_Buffer_Latin().begin(), combo->Items_Buffer_Latin().end())
                 : std::vector<std::string>{};
  }
  // The engine is part of the file name, as in messaging_notify_def_form_latin_sqlite.png, so the
  // runs on the two engines do not overwrite each other's pictures.
  void Png(platform::Form& f, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file((Output_Dir() / ("messaging_" + name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
  // Trimmed, so padding around a cell's text does not upset the comparisons.
  std::string Cell(O_Grid& g, const char* col, int row) { return Trim_Text(g.get_column_by_id(col)->Get_AsText(row)); }

  // The filter editor: "(", a number line comparing two queries (through the line editor), ")".
  void Write_Filter(TO_Form_Filter_Condition& f) {
    O_Grid& g = *f.Grid();
    Choose_Cell(f, g, "START_PART", 1, "(");
    // A bracket takes a row of its own; "0" marks the row that holds a comparison, and only that
    // row gets a data type.
    Choose_Cell(f, g, "START_PART", 2, "0");
    Choose_Cell(f, g, "LINE_DATA_TYPE", 2, "N");
    Choose_Cell(f, g, "START_PART", 3, ")");
    // The button works for the current row, so row 2 has to be focused first. The click opens the
    // line editor, whose handler runs Edit_Line before the click returns.
    Focus_Cell(f, g, "EDIT_BTN", 2);
    static_cast<O_Btn_Column*>(f.Col("EDIT_BTN"))->Click_Button();
  }
  void Edit_Line(TO_Form_Line_Condition& f) {
    // A number line: the number edits, not the text or date ones.
    EXPECT_FALSE(f.Ctrl("Opr1_Num")->Is_Hidden() == LOGIC_TRUE);
    EXPECT_TRUE(f.Ctrl("Opr1_Text")->Is_Hidden() == LOGIC_TRUE);
    EXPECT_TRUE(f.Ctrl("Opr2_Date")->Is_Hidden() == LOGIC_TRUE);
    EXPECT_EQ(Combo_Values(f.Ctrl("Opr1_Ctrl")).front(), "");
    for (const char* type : {"Opr1_Type", "Opr2_Type"}) {
      auto* combo = dynamic_cast<O_ComboBox*>(f.Ctrl(type));
      // Items count from 0. Index 2 is stored as "2", which the main test finds again in
      // Opr1_Type.
      combo->Selected_Item(2);  // a query
    }
    // Choosing a query as the operand's type opens its memo and locks the number edit beside it.
    EXPECT_TRUE(f.Memo("Opr1_Sql")->Is_Editable() == LOGIC_TRUE);
    EXPECT_FALSE(f.Ctrl("Opr1_Num")->Is_Editable() == LOGIC_TRUE);
    dynamic_cast<O_ComboBox*>(f.Ctrl("Operator_combo"))->Selected_Item(1);  // ">"
    // The second query has two lines on purpose: it shows that line breaks survive the grid cell,
    // the file and the reload.
    for (const auto& [id, lines] : {std::pair{"Opr1_Sql", T_Strings{"Select Count(*) From &ZT_DACC_TBL A"}},
                                    std::pair{"Opr2_Sql", T_Strings{"Select 3 As N", "From &ZT_DACC_TBL A"}}}) {
      O_PreMEMO* memo = f.Memo(id);
      memo->fill_from_stringlist(lines);
      // The lines were put into the memo's buffer, so the screen is refreshed before the picture
      // is taken.
      memo->Buffer2Screen(f.Language());
    }
    Png(f, "notify_line_condition");
    Click(f, "OK_Btn");
  }

  T_User_Type kept_type_ = T_User_Type::utNORMAL_USER;
  bool started_ = false;
};

// The forms open inside one another: the document's button opens the definition form, whose
// buttons open the object list and the filter, and the filter opens the line editor. Handlers must
// therefore be registered before the button is pressed near the end, and the whole scenario runs
// inside that one click.
TEST_P(Notify_Def_Form_Test, TheNotificationButtonWritesANewRuleAndBringsItBack) {
  // The gap at 3 and 4 is deliberate: the new rule must get 6, one past the highest number, and
  // not the first free one.
  for (const char* no : {"1", "2", "5"}) Rule(no);
  // Makes MOBILE the SMS field kept for the accounts; the form has to fill it in by itself once
  // REF_ACC is chosen for an SMS line.
  ASSERT_EQ(save_dict_sms_fld_name(session_id(), "ZT_DACC", "MOBILE"), 0);
  ASSERT_EQ(Save_User_Email(session_id(), "boss@acme.test"), 0);
  Doc_Form* doc = New_Doc_Form();

  // Expectations inside a handler prove nothing if the form does not open, so the openings are
  // counted and checked after the click.
  int opened = 0;
  std::vector<std::string> list_seen;
  host.on_form("DICT_OBJ_LIST_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TDict_Obj_List_Form&>(form);
    for (int row = 1; row <= f.Grid()->Row_Count(); ++row)
      list_seen.push_back(Cell(*f.Grid(), "DICT_COMBO", row) + ";" + Cell(*f.Grid(), "DICT_VAL", row));
    Click(f, "OK_Btn");
    return platform::mrOk;
  });
  host.on_form("O_Form_Line_Condition", [&](platform::Form& form) {
    Edit_Line(dynamic_cast<TO_Form_Line_Condition&>(form));
    return platform::mrOk;
  });
  // The filter form opens twice. The first time the filter is written; the second time, after rule
  // 6 is loaded, the same expectations check what came back from the file.
  bool filter_written = false;
  host.on_form("O_Form_Filter_Condition", [&](platform::Form& form) {
    auto& f = dynamic_cast<TO_Form_Filter_Condition&>(form);
    if (!filter_written) {
      Write_Filter(f);
      filter_written = true;
    }
    EXPECT_THAT(Cell(*f.Grid(), "OPR1_SQL", 2), ::testing::HasSubstr("Count(*)"));
    // A query of several lines sits in one cell, its lines joined by a line feed.
    EXPECT_EQ(Cell(*f.Grid(), "OPR2_SQL", 2), "Select 3 As N\nFrom &ZT_DACC_TBL A");
    EXPECT_EQ(Cell(*f.Grid(), "OPERATOR", 2), ">");
    Png(f, "notify_filter_condition");
    Click(f, "OK_Btn");
    EXPECT_EQ(f.Filter_Ok, LOGIC_TRUE);
    return platform::mrOk;
  });
  host.on_form("O_NOTIFY_DEF_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TO_NOTIFY_DEF_FORM&>(form);
    ++opened;
    EXPECT_EQ(f.Ctrl("FORM_ID_CTRL")->AsText(), "ZT_DOC_FORM");
    EXPECT_EQ(f.Ctrl("DICT_ID_CTRL")->AsText(), "ZT_DOC");
    EXPECT_EQ(Combo_Values(f.Ctrl("NOTIFY_NO_LIST")), (std::vector<std::string>{"1", "2", "5"}));
    EXPECT_EQ(Combo_Values(f.Ctrl("EXIST_EMAILS")), std::vector<std::string>{"boss@acme.test"});
    // Receivers come from controls whose dictionary has a table; data lines from any control.
    EXPECT_EQ(Column_Values(f.Mail_Col("MAIL_CTRL")), (std::vector<std::string>{"", "DOC_NO", "REF_ACC"}));
    EXPECT_EQ(Column_Values(f.Data_Col("DATA_CTRL")),
              (std::vector<std::string>{"", "DOC_NO", "REF_ACC", "ANAME", "DOC_DATE"}));

    // The subject in both languages.
    Type_In(f, f.Ctrl("SUBJECT"), "Big payment");
    // The typed subject went into the Latin buffer, the form's current language, so the Arabic one
    // is filled directly.
    f.Ctrl("SUBJECT")->Get_Buffer(T_Language::ARABIC)->AsText("دفعة كبيرة");
    O_Grid& mail = *f.Mail_Grid();
    // The stored codes, as the saved rule shows them below: METHOD_TYPE "0" is internal mail, "1"
    // e-mail and "2" SMS; MAIL_TO_TYPE "0" is a user, "1" a control of the form and "3" a typed
    // address.
    Choose_Cell(f, mail, "METHOD_TYPE", 1, "0");
    Choose_Cell(f, mail, "MAIL_TO_TYPE", 1, "0");
    Type_Cell(f, mail, "MAIL_TO_USER", 1, "U1");
    Choose_Cell(f, mail, "METHOD_TYPE", 2, "2");
    Choose_Cell(f, mail, "MAIL_TO_TYPE", 2, "1");
    Choose_Cell(f, mail, "MAIL_CTRL", 2, "REF_ACC");
    EXPECT_EQ(Cell(mail, "SEND_FLD_NAME", 2), "MOBILE");
    Choose_Cell(f, mail, "METHOD_TYPE", 3, "1");
    Choose_Cell(f, mail, "MAIL_TO_TYPE", 3, "3");
    dynamic_cast<O_ComboBox*>(f.Ctrl("EXIST_EMAILS"))->Selected_Item(0);
    // The button puts the chosen address into the current row, so the focus goes to row 3 before
    // it is pressed.
    Focus_Cell(f, mail, "DIRECT_DATA", 3);
    Click(f, "Add_mail_Btn");
    EXPECT_EQ(Cell(mail, "DIRECT_DATA", 3), "boss@acme.test");
    // CTRL_GET_TYPE "0" takes the value from a control of the form, "1" from a query.
    Choose_Cell(f, *f.Data_Grid(), "CTRL_GET_TYPE", 1, "0");
    Choose_Cell(f, *f.Data_Grid(), "DATA_CTRL", 1, "ANAME");
    // A query line with its caption in both languages.
    Choose_Cell(f, *f.Data_Grid(), "CTRL_GET_TYPE", 2, "1");
    Type_Cell(f, *f.Data_Grid(), "DATA_CTRL_CAPTION", 2, "Accounts");
    f.Data_Col("DATA_CTRL_CAPTION")->Set_AText(2, "الحسابات");
    f.Data_Grid()->astext("DATA_CTRL_QUERY", 2, "Select Count(*) As N From &ZT_DACC_TBL A");
    f.Ctrl("SEND_FROM")->AsText("7;12");
    // The list editor splits "7;12" into one row per user, and its OK must write the same text
    // back.
    Click(f, "From_Btn");
    EXPECT_EQ(f.Ctrl("SEND_FROM")->AsText(), "7;12");
    Click(f, "Filter_Btn");
    Png(f, "notify_def_form_latin");
    // Messages shown earlier are dropped, so the one found next can only come from this save.
    shown.clear();
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
    EXPECT_THAT(shown, ::testing::Contains(::testing::EndsWith("ZT_DOC_FORM_001_6.NTF")));
    // Cleared after the save; rule 6 is listed.
    EXPECT_EQ(f.Mail_Grid()->Row_Count() <= 1 && Cell(mail, "METHOD_TYPE", 1).empty(), true);
    EXPECT_EQ(Combo_Values(f.Ctrl("NOTIFY_NO_LIST")), (std::vector<std::string>{"1", "2", "5", "6"}));

    // Rule 6 again: every line in its row, the filter's queries each in its own cell.
    Type_In(f, f.Ctrl("NOTIFY_NO"), "6");
    EXPECT_EQ(f.Ctrl("SUBJECT")->Get_Buffer(T_Language::LATIN)->AsText(), "Big payment");
    EXPECT_EQ(f.Ctrl("SEND_FROM")->AsText(), "7;12");
    EXPECT_EQ(Cell(mail, "MAIL_TO_USER", 1), "U1");
    EXPECT_EQ(Cell(mail, "MAIL_CTRL", 2), "REF_ACC");
    EXPECT_EQ(Cell(mail, "SEND_FLD_NAME", 2), "MOBILE");
    EXPECT_EQ(Cell(mail, "DIRECT_DATA", 3), "boss@acme.test");
    EXPECT_EQ(Cell(*f.Data_Grid(), "DATA_CTRL", 1), "ANAME");
    // Loading the rule fills the filter form already, before anyone opens it.
    EXPECT_EQ(Cell(*f.Filter_Form()->Grid(), "START_PART", 1), "(");
    Click(f, "Filter_Btn");
    f.Language(T_Language::ARABIC);
    Png(f, "notify_def_form_arabic");
    f.Language(T_Language::LATIN);
    // The number is typed again after the language changes, so the second save starts from a
    // freshly loaded rule.
    Type_In(f, f.Ctrl("NOTIFY_NO"), "6");
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
    // Cancelling loses nothing here: both saves were done by the PROCESS button.
    return platform::mrCancel;
  });
  ASSERT_TRUE(doc->Panel()->Button("SYS_BTN_NOTIFY")->enabled());
  platform::simulate_click(*doc->Panel()->Button("SYS_BTN_NOTIFY"));
  ASSERT_EQ(opened, 1) << (host.unexpected.empty() ? "" : host.unexpected.front());
  // The list names the users' dictionary, not its id.
  EXPECT_EQ(list_seen, (std::vector<std::string>{"User;7", "User;12"}));

  // Read back into a new object, so these checks see what was stored and not what the form still
  // held.
  O_Notification rule;
  ASSERT_EQ(rule.Load(session_id(), "ZT_DOC_FORM", "6"), 0);
  EXPECT_EQ(rule.LText, "Big payment");
  EXPECT_EQ(rule.AText, "دفعة كبيرة");
  EXPECT_EQ(rule.From_Users, (T_Strings{"7", "12"}));
  // The scenario does not touch this setting, so it checks the value the form gives a new rule.
  EXPECT_EQ(rule.Notify_with_Add, LOGIC_TRUE);
  // The lists count from 0 while the grids count from 1: grid row 1 is Get(0) here.
  ASSERT_EQ(rule.To_Users.Count(), 3);
  EXPECT_EQ(rule.To_Users.Get(0)->Send_By, kSend_By_Dureve);
  EXPECT_EQ(rule.To_Users.Get(0)->To_Id, "U1");
  EXPECT_EQ(rule.To_Users.Get(1)->Send_By, kSend_By_SMS);
  EXPECT_EQ(rule.To_Users.Get(1)->To_Id, "REF_ACC");
  EXPECT_EQ(rule.To_Users.Get(1)->Fld_name, "MOBILE");
  EXPECT_EQ(rule.To_Users.Get(2)->Direct_Data, "boss@acme.test");
  ASSERT_EQ(rule.Data_Ctrl_List.Count(), 2);
  EXPECT_EQ(rule.Data_Ctrl_List.Get(0)->To_Id, "ANAME");
  EXPECT_EQ(rule.Data_Ctrl_List.Get(1)->LCaption(), "Accounts");
  EXPECT_EQ(rule.Data_Ctrl_List.Get(1)->ACaption(), "الحسابات");
  EXPECT_EQ(rule.Data_Ctrl_List.Get(1)->SQL, T_Strings{"Select Count(*) As N From &ZT_DACC_TBL A"});
  // Saved twice: both queries kept.
  ASSERT_EQ(rule.Notify_Filter_List.Count(), 3);
  EXPECT_EQ(rule.Notify_Filter_List.Filter_Ok, LOGIC_TRUE);
  // The middle one of "(", comparison, ")": row 2 of the grid.
  const O_Notify_Filter& line = *rule.Notify_Filter_List.Get(1);
  EXPECT_EQ(line.Data_Type, "N");
  EXPECT_EQ(line.Operator, ">");
  EXPECT_EQ(line.Opr1_Type, "2");
  EXPECT_EQ(line.Opr1_SQL, T_Strings{"Select Count(*) From &ZT_DACC_TBL A"});
  EXPECT_EQ(line.Opr2_SQL, (T_Strings{"Select 3 As N", "From &ZT_DACC_TBL A"}));
  EXPECT_EQ(rule.Notify_Filter_List.Get(0)->Start_Part, "(");
}

TEST_P(Notify_Def_Form_Test, ARuleWithoutReceiversIsRefusedAndInternalMailNeverGoesToATypedAddress) {
  Doc_Form* doc = New_Doc_Form();
  host.on_form("O_NOTIFY_DEF_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TO_NOTIFY_DEF_FORM&>(form);
    O_Grid& mail = *f.Mail_Grid();
    // Leaves one empty row in the grid, which must not count as a receiver.
    Focus_Cell(f, mail, "METHOD_TYPE", 1);
    shown.clear();
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
    EXPECT_THAT(shown, ::testing::Contains("Empty Sent To Data"));
    Choose_Cell(f, mail, "METHOD_TYPE", 1, "0");
    Choose_Cell(f, mail, "MAIL_TO_TYPE", 1, "3");
    shown.clear();
    // The message list was cleared after the choice, so the refusal and its message both belong to
    // this direct validation call.
    EXPECT_EQ(mail.get_column_by_id("MAIL_TO_TYPE")->Validate_Cell(1), LOGIC_FALSE);
    EXPECT_FALSE(shown.empty());
    // The row's kind decides its editable cell.
    EXPECT_EQ(mail.get_column_by_id("MAIL_TO_USER")->PreValidate_Cell(1), LOGIC_FALSE);
    // The editable cell follows MAIL_TO_TYPE alone: the row still holds the refused "3", so the
    // address cell is open and the user cell is shut.
    EXPECT_EQ(mail.get_column_by_id("DIRECT_DATA")->PreValidate_Cell(1), LOGIC_TRUE);
    return platform::mrCancel;
  });
  platform::simulate_click(*doc->Panel()->Button("SYS_BTN_NOTIFY"));
  EXPECT_TRUE(List_Notify_Nos(session_id(), "ZT_DOC_FORM").empty());
}

TEST_P(Notify_Def_Form_Test, TheFilterHoldsTogetherOnlyWithBalancedBracketsAndConnectivesBetweenLines) {
  struct Case {
    std::vector<std::string> parts;
    T_Logic ok;
  };
  // Of the refused cases, the second starts with a connective, the third leaves its bracket open,
  // and the fourth has two connectives in a row. The last shows that NOT, unlike AND, may open the
  // filter.
  const std::vector<Case> cases = {{{"(", "0", "AND", "0", ")"}, LOGIC_TRUE},
                                   {{"AND", "0"}, LOGIC_FALSE},
                                   {{"(", "0"}, LOGIC_FALSE},
                                   {{"0", "OR", "AND", "0"}, LOGIC_FALSE},
                                   {{"NOT", "0", "OR", "0"}, LOGIC_TRUE}};
  Doc_Form* doc = New_Doc_Form();
  int checked = 0;
  host.on_form("O_Form_Filter_Condition", [&](platform::Form& form) {
    auto& f = dynamic_cast<TO_Form_Filter_Condition&>(form);
    for (const Case& c : cases) {
      // Without this the five rows of the first case would stay under the two rows of the next and
      // change its result.
      f.Clear_Form();
      for (std::size_t i = 0; i < c.parts.size(); ++i)
        Choose_Cell(f, *f.Grid(), "START_PART", static_cast<int>(i) + 1, c.parts[i]);
      Click(f, "OK_Btn");
      EXPECT_EQ(f.Filter_Ok, c.ok) << ::testing::PrintToString(c.parts);
      ++checked;
    }
    return platform::mrOk;
  });
  host.on_form("O_NOTIFY_DEF_FORM", [&](platform::Form& form) {
    Click(form, "Filter_Btn");
    return platform::mrCancel;
  });
  platform::simulate_click(*doc->Panel()->Button("SYS_BTN_NOTIFY"));
  // Guards against a form that did not open, in which case no filter would have been checked at
  // all.
  EXPECT_EQ(checked, static_cast<int>(cases.size()));
}

TEST_P(Notify_Def_Form_Test, OnlyAnAdministratorOpensTheRulesAndTestsAQuery) {
  Doc_Form* doc = New_Doc_Form();
  host.on_form("O_NOTIFY_DEF_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TO_NOTIFY_DEF_FORM&>(form);
    TO_SQL_Data_Entry& sql = *f.Sql_Form();
    // The test run takes :REF_ACC from the document form, so the control needs a value first.
    doc->Ctrl("REF_ACC")->AsText("1001");
    shown.clear();
    sql.Load_Lines({"Select A.ANAME From &ZT_DACC_TBL A", "Where A.ACC_ID = :REF_ACC"});
    // Here -2002 is the result of a query that ran, as the message shows, while -2003 is the
    // refusal expected below.
    EXPECT_EQ(sql.Test_BtnClick(), -2002);
    EXPECT_THAT(shown, ::testing::Contains("Operation Done Successfully"));
    // A statement that writes is never run.
    sql.Load_Lines({"Delete From &ZT_DACC_TBL"});
    EXPECT_EQ(sql.Test_BtnClick(), -2003);
    // The first statement only reads, but the text is refused as a whole because of the second one
    // after the semicolon.
    sql.Load_Lines({"Select 1 As N From &ZT_DACC_TBL A;", "Delete From &ZT_DACC_TBL"});
    EXPECT_EQ(sql.Test_BtnClick(), -2003);
    return platform::mrCancel;
  });
  platform::simulate_click(*doc->Panel()->Button("SYS_BTN_NOTIFY"));
  // The accounts are all still there, so neither Delete reached the table.
  EXPECT_EQ(Count(kAcc), 7);

  // A clerk: the button is off, and the entry refuses him when asked all the same.
  Add_User("CLERK", "N");
  set_session_user_id(session_id(), "CLERK");
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  // A new document form is made after the change of user, so its button reflects the clerk's
  // rights.
  Doc_Form* clerk_doc = New_Doc_Form();
  EXPECT_FALSE(clerk_doc->Panel()->Button("SYS_BTN_NOTIFY")->enabled());
  int opened = 0;
  host.on_form("O_NOTIFY_DEF_FORM", [&](platform::Form&) {
    ++opened;
    return platform::mrCancel;
  });
  // Calls the entry directly, past the disabled button, to show that the right is checked there as
  // well.
  EXPECT_NE(Open_Form_Admin_Entry(*clerk_doc, "NOTIFY_DEF"), 0);
  EXPECT_EQ(opened, 0);
}

// Runs each test above once per database engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Notify_Def_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
