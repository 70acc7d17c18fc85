// The segment dialog on a segmented document code made of a branch (a code with names and a
// search form), a kind chosen from a list ("TEXT") and an automatic serial, joined by "-", with the
// segments configured by rows of the extra-data table as a company would configure them. The
// parent's table keeps each segment in a "DA_" column, which the dialog adds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "controls/dict_edit.h"
#include "controls/level_dialogs.h"
#include "controls/text_edit.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "foundation/basic_session.h"
#include "foundation/code_format.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/account_table.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Runs the segment dialog against database tables, once for each engine of the suite. The fixture
// fills the branch and kind tables, registers the dictionary entries, stores one configuration row
// per segment and only then builds a form with a code edit and a branch edit. A TSegment_Data
// built on the code edit takes the code apart into one control per segment, and its OK button
// joins them again and passes the values on to the form. Tests that store documents need a dialog
// built first, because that adds the "DA_" columns to the code table.
constexpr const char* kCodeTable = "ZT_SEGDOC_TBL";
constexpr const char* kBranchTable = "ZT_SEGBR_TBL";
constexpr const char* kKindTable = "ZT_SEGKIND_TBL";

// comp is handed to all three tables and is declared before them, so it is constructed first and
// destroyed last.
struct Seg_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> code, branch, kind;
  Seg_Tables() {
    code = test_db::Test_Sys_Table(kCodeTable, "ZSD", comp);
    branch = test_db::Test_Sys_Table(kBranchTable, "ZSB", comp);
    kind = test_db::Test_Sys_Table(kKindTable, "ZSK", comp);
    // The columns read name, type and length, followed by the key. The "DA_" columns are left out
    // on purpose, so that finding them later proves the dialog added them.
    Register_Table_Schema(kCodeTable, {"COMP_ID;C;10", "DOC_ID;C;30", "ANAME;C;100"}, {{"COMP_ID", "DOC_ID"}});
    Register_Table_Schema(kBranchTable, {"BR_ID;C;3", "ANAME;C;100", "LNAME;C;100"}, {{"BR_ID"}});
    Register_Table_Schema(kKindTable, {"COMP_ID;C;10", "KIND_ID;C;2", "ANAME;C;100", "LNAME;C;100"},
                          {{"COMP_ID", "KIND_ID"}});
  }
};

Seg_Tables& Tables() {
  // Built on first use and then shared by all the tests, so the schemas are registered once per
  // run of the program.
  static Seg_Tables tables;
  return tables;
}

class Segment_Dialog_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip in the base class only returns from its own SetUp, so this one has to stop by itself.
    if (IsSkipped()) return;
    testing::Prepare_Account_Table(session_id());
    // A fatal assertion inside a helper leaves only that helper; without this check the setup
    // would go on without its table.
    if (HasFatalFailure()) return;
    comp_ = get_session_comp_id(session_id());
    for (O_Table_Info* t : {Tables().code.get(), Tables().branch.get(), Tables().kind.get()})
      ASSERT_EQ(Prepare_Table(session_id(), *t, *Get_Table_Schema(t->Name())), 0);
    for (const char* br : {"001", "002"}) {
      O_Flds row;
      row.Add_Text_Fld("BR_ID", br);
      row.Add_Text_Fld("ANAME", std::string("فرع ") + br);
      row.Add_Text_Fld("LNAME", std::string("Branch ") + br);
      ASSERT_EQ(Add_Rec(session_id(), "00", kBranchTable, row), 0);
    }
    // Two kinds of this company and one of another, which the list leaves out.
    for (const auto& [comp, kind, name] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {comp_, "K1", "Sales"}, {comp_, "K2", "Returns"}, {"ZZZ", "K9", "Elsewhere"}}) {
      O_Flds row;
      row.Add_Text_Fld("COMP_ID", comp);
      row.Add_Text_Fld("KIND_ID", kind);
      row.Add_Text_Fld("ANAME", "ع " + name);
      row.Add_Text_Fld("LNAME", name);
      ASSERT_EQ(Add_Rec(session_id(), "00", kKindTable, row), 0);
    }
    register_module_dict("GL", New_Dict({.Id = "ZT_SBR",
                                         .Format = {.Length = 3}, .Caption = {"الفرع", "Branch"},
                                         .Name_AFld_Name = "ANAME",
                                         .Name_LFld_Name = "LNAME",
                                         .Fld_Names = "BR_ID",
                                         .master_Table_Info_Name = kBranchTable}));
    register_module_dict("GL", New_Dict({.Id = "ZT_SKIND",
                                         .Format = {.Length = 2}, .Caption = {"النوع", "Kind"},
                                         .Name_AFld_Name = "ANAME",
                                         .Name_LFld_Name = "LNAME",
                                         .Fld_Names = "KIND_ID",
                                         .master_Table_Info_Name = kKindTable}));
    // The serial has no master table and no name fields, so there is nothing to look up and no
    // names to show. Its length of 4 gives serials such as "0018".
    register_module_dict("GL", New_Dict({.Id = "ZT_SSER", .Format = {.Length = 4}, .Caption = {"المسلسل", "Serial"}, .Fld_Names = "SER_ID"}));
    // The format holds only the separator. The segments come from the configuration rows below.
    register_module_dict("GL", New_Dict({.Id = "ZT_SDOC",
                                         .Format = {.Separator = "-"},
                                         .Name_AFld_Name = "ANAME",
                                         .Fld_Names = "DOC_ID",
                                         .Format_Type = T_Format_Type::ftSegmented,
                                         .master_Table_Info_Name = kCodeTable}));
    // The company's configuration: branch, kind from a list, serial.
    int counter = 0;
    // COUNTER runs 1, 2, 3 in the order in which the tests address the segments: branch, kind,
    // serial. Only the kind has a list and only the serial is automatic.
    for (const auto& [related, show, serial] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"ZT_SBR", "", "0"}, {"ZT_SKIND", "TEXT", "0"}, {"ZT_SSER", "", "1"}}) {
      O_Flds row;
      row.Add_Text_Fld("COMP_ID", comp_);
      row.Add_Text_Fld("DICT_ID", "ZT_SDOC");
      row.Add_Text_Fld("RELATED_DICT", related);
      row.Add_Text_Fld("SHOW_TYPE", show);
      row.Add_Text_Fld("AUTO_SERIAL", serial);
      row.Add_Text_Fld("OBJ_ADD", "0");
      row.Add_Text_Fld("OBJ_SEGMENT", "1");
      row.Add_Num_Fld("COUNTER", ++counter);
      ASSERT_EQ(Add_Rec(session_id(), "GL", Extra_Data_Config_Tbl, row), 0);
    }
    add_extra_data_dict("ZT_SDOC");

    // The host and the message handler are installed globally but point into this fixture, so
    // TearDown must take both out again before the fixture is gone.
    platform::Application::instance().set_modal_host(&host_);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown_.push_back(text);
      return LOGIC_TRUE;
    });
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    form_->data = {"GL", "GL", session_id()};
    code_ = New_Edit("DOC_ID", "ZT_SDOC", 10);
    branch_ = New_Edit("BRANCH", "ZT_SBR", 40);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
    O_Dict* dict = code_->Dictionary();
    ASSERT_NE(dict, nullptr);
    load_dict_segments(*dict);
    // A failure here keeps the test body from running, so the tests can rely on segments 1 to 3.
    ASSERT_EQ(dict->Format.Segments().Count(), 3);
  }
  void TearDown() override {
    // The form goes first, while the dictionaries its edits use still exist; those are freed at
    // the end. After a skipped setup form_ is still null and deleting it does nothing.
    delete form_;
    Set_Message_Dialog({});
    platform::Application::instance().set_modal_host(nullptr);
    Db_Test::TearDown();
    Free_Registered_Dicts();
    Clear_Dict_Start_Lists();
  }
  // The edit belongs to form_ and is freed with it. Dict_ID names the entry, so it has to come
  // before Load_From_Dict.
  O_EDIT* New_Edit(const char* name, const char* dict, int top) {
    auto* e = new O_EDIT(form_);
    e->set_name(name);
    e->ID(name);
    e->set_parent(form_);
    e->set_bounds(10, top, 300, 21);
    e->Dict_ID(dict);
    e->Load_From_Dict();
    return e;
  }
  // Stores a document both joined and split: "001", "K1" and "0017" give DOC_ID "001-K1-0017" plus
  // one "DA_" column for each part. The insert needs those columns, so a TSegment_Data must have
  // been built before the call.
  void Add_Doc(const std::string& comp, const std::string& br, const std::string& kind, const std::string& serial) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("DOC_ID", br + "-" + kind + "-" + serial);
    row.Add_Text_Fld("DA_ZT_SBR", br);
    row.Add_Text_Fld("DA_ZT_SKIND", kind);
    row.Add_Text_Fld("DA_ZT_SSER", serial);
    ASSERT_EQ(Add_Rec(session_id(), "00", kCodeTable, row), 0);
  }
  // Looks for the text anywhere in the messages recorded since shown_ was last cleared.
  bool Shown(const char* code) const {
    for (const std::string& s : shown_)
      if (s.find(code) != std::string::npos) return true;
    return false;
  }

  platform::ScriptedModalHost host_;
  std::vector<std::string> shown_;
  std::string comp_;
  testing::Test_Form* form_ = nullptr;
  O_EDIT* code_ = nullptr;
  O_EDIT* branch_ = nullptr;
};

TEST_P(Segment_Dialog_Test, EachSegmentGetsItsKindOfControlAndTheParentsTableItsColumns) {
  // Building the dialog is enough to add the columns and make the controls; it is never shown in
  // this test.
  TSegment_Data d(nullptr, *code_);
  // The segments' columns were added to the parent's table.
  for (const char* column : {"DA_ZT_SBR", "DA_ZT_SKIND", "DA_ZT_SSER"})
    EXPECT_EQ(Table_Has_Column(session_id(), Tables().code.get(), column), LOGIC_TRUE) << column;
  ASSERT_EQ(d.Count(), 3);
  // The branch: a code edit with its search button and its names beside it, not saved.
  auto* branch = dynamic_cast<O_EDIT*>(d.Segment_Ctrl(1));
  ASSERT_NE(branch, nullptr);
  EXPECT_EQ(branch->name(), "DA_ZT_SBR");
  EXPECT_EQ(branch->Fld_Name_Arab(), "DA_ZT_SBR");
  EXPECT_EQ(branch->Fld_Name_Latin(), "DA_ZT_SBR");
  EXPECT_TRUE(branch->Button_Visible());
  auto* names = dynamic_cast<O_Text_EDIT*>(d.Name_Ctrl(1));
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(Upper_Text(names->name()), "DA_ZT_SBR_NAME");
  EXPECT_FALSE(names->F_Saved2Disk);
  EXPECT_NE(names->Is_Editable(), LOGIC_TRUE);
  EXPECT_EQ(names->left(), branch->left() + branch->width() + 20);
  // The kind: a list of this company's kinds only.
  auto* kind = dynamic_cast<O_ComboBox*>(d.Segment_Ctrl(2));
  ASSERT_NE(kind, nullptr);
  // Three kinds are stored, but "K9" belongs to company "ZZZ", which leaves two.
  EXPECT_EQ(kind->Items_Count(), 2);
  EXPECT_EQ(d.Name_Ctrl(2), nullptr);
  // The serial: shown only, no names.
  EXPECT_NE(d.Segment_Ctrl(3)->Is_Editable(), LOGIC_TRUE);
  EXPECT_EQ(d.Name_Ctrl(3), nullptr);
  // At least 25 pixels for each of the three segments and 40 more, 115 in all.
  EXPECT_GE(d.client_rect().height(), 25 * 3 + 40);
}

TEST_P(Segment_Dialog_Test, ComposingShowsNamesRefusesUnknownCodesAndFillsTheFormsControls) {
  code_->AsText("001-K1-0017");
  int shown = 0;
  // The lambda plays the user while the dialog is open, and the dialog is accepted by its own OK
  // button, not by the value returned.
  host_.on_form("SEGMENT_DATA", [&](platform::Form& f) {
    auto& d = dynamic_cast<TSegment_Data&>(f);
    ++shown;
    EXPECT_EQ(d.Segment_Ctrl(1)->AsText(), "001");
    EXPECT_EQ(d.Name_Ctrl(1)->LText(), "Branch 001");
    EXPECT_EQ(d.Segment_Ctrl(2)->AsText(), "K1");
    EXPECT_EQ(d.Segment_Ctrl(3)->AsText(), "0017");
    // Only branches "001" and "002" are stored, so this one must be refused with a message.
    d.Segment_Ctrl(1)->AsText("9");
    EXPECT_EQ(d.Valid_Segment(1), LOGIC_FALSE);
    EXPECT_TRUE(Shown("-1106"));
    // OK with the unknown branch keeps the dialog and writes nothing.
    d.OK_Btn->click();
    EXPECT_EQ(code_->AsText(), "001-K1-0017");
    // A new record's codes are zero-padded: "2" is branch 002.
    d.Segment_Ctrl(1)->AsText("2");
    EXPECT_EQ(d.Segment_Ctrl(1)->AsText(), "002");
    EXPECT_EQ(d.Valid_Segment(1), LOGIC_TRUE);
    EXPECT_EQ(d.Name_Ctrl(1)->AText(), "فرع 002");
    d.Segment_Ctrl(2)->AsText("K2");
    d.Language(T_Language::ARABIC);
    d.show();
    // The picture is for the eye; the test checks only that it can be drawn and saved.
    platform::Bitmap shot;
    EXPECT_TRUE(platform::render_control(d, shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/segment_dialog_arabic.png"));
    d.OK_Btn->click();
    return platform::mrNone;
  });
  std::uint16_t key = platform::vk::kSpace;
  code_->EDIT().key_down(key, platform::ShiftState(platform::Shift::ssCtrl));
  // Without this count a dialog that never opened would go unnoticed, because the checks in the
  // lambda would not run.
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(host_.unexpected.empty());
  // The branch and the kind were changed in the dialog and the serial was not, so "0017" stays.
  EXPECT_EQ(code_->AsText(), "002-K2-0017");
  // The form's branch control took the branch, and the segment its names.
  EXPECT_EQ(branch_->AsText(), "002");
  // Get_Segment counts from 0 while Segment_Ctrl counts from 1, so this is the branch.
  const O_Segment* segment = code_->Dictionary()->Format.Segments().Get_Segment(0);
  EXPECT_EQ(segment->Segment_Text_ldescr, "Branch 002");
}

TEST_P(Segment_Dialog_Test, TheSerialFollowsTheHighestOfTheSameEarlierSegments) {
  TSegment_Data d(nullptr, *code_);  // adds the columns the rows below fill
  // "0017" is stored before "0009", so taking the last row instead of the highest would give
  // "0010". The three rows after these differ in one part each and carry higher serials, so
  // ignoring the kind, the branch or the company would show in the result.
  Add_Doc(comp_, "001", "K1", "0017");
  Add_Doc(comp_, "001", "K1", "0009");
  Add_Doc(comp_, "001", "K2", "0030");  // another kind
  Add_Doc(comp_, "002", "K1", "0040");  // another branch
  Add_Doc("ZZZ", "001", "K1", "0090");  // another company
  struct Case {
    std::string branch, kind;
    // Passed on to Fill_Auto_Serial_Segment: true stands for a record already saved, which keeps a
    // serial it has and gets one only when it is empty.
    bool exists;
    std::string serial_before, serial_after;
  };
  // The next serial is the highest match plus one: "001" with "K2" finds "0030" and gives "0031".
  // In the second case "1" is padded to "001" and so finds the same rows as the first. The last
  // case must stay last, because the parent's code is compared with it after the loop.
  const std::vector<Case> cases = {
      {"001", "K1", false, "", "0018"},
      {"1", "K1", false, "0005", "0018"},    // a new record always takes the next serial
      {"001", "K1", true, "0005", "0005"},   // a saved one keeps its own
      {"001", "K1", true, "", "0018"},
      {"001", "K2", false, "", "0031"},
      {"003", "K1", false, "", "0001"},      // nothing stored yet
      {"001", "K'\"", false, "", "0001"},   // quotes are values like any other
      {"002", "K1", false, "", "0041"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the check for messages concerns this case alone.
    shown_.clear();
    d.Segment_Ctrl(1)->AsText(c.branch);
    d.Segment_Ctrl(2)->AsText(c.kind);
    d.Segment_Ctrl(3)->AsText(c.serial_before);
    EXPECT_EQ(d.Fill_Auto_Serial_Segment(c.exists), 0) << c.branch << c.kind;
    EXPECT_EQ(d.Segment_Ctrl(3)->AsText(), c.serial_after) << c.branch << c.kind << c.serial_before;
    EXPECT_TRUE(shown_.empty());
  }
  // The last serial given went into the parent's code.
  EXPECT_EQ(code_->AsText(), "002-K1-0041");
  // The data-entry form's key validation copies the segments into its own controls.
  branch_->AsText("");
  // The form's branch was emptied just before, so the "002" expected there can come only from the
  // copy, with "2" padded on the way.
  d.Segment_Ctrl(1)->AsText("2");
  d.Copy_Segments_Ctrls2Form_Ctrls();
  EXPECT_EQ(branch_->AsText(), "002");
}

TEST_P(Segment_Dialog_Test, TheKeyIsComposedInTheDialogTheFormKeepsAndItsValidationFillsTheFormsControls) {
  // With a key order on the code and segments_form set on the form, Ctrl+Space must bring up the
  // kept dialog and not a new one.
  code_->F_Key_Order = 1;
  TSegment_Data kept(nullptr, *code_);
  // The form only borrows this pointer to a local object. It is reset at the end of the test,
  // because TearDown deletes the form after the dialog is gone.
  form_->segments_form = &kept;
  code_->AsText("001-K1-0017");
  int shown = 0;
  host_.on_form("SEGMENT_DATA", [&](platform::Form& f) {
    ++shown;
    // Comparing addresses proves it is the same dialog, not another with the same name.
    EXPECT_EQ(&f, &kept);
    EXPECT_EQ(kept.Segment_Ctrl(1)->AsText(), "001");
    kept.Segment_Ctrl(2)->AsText("K2");
    kept.OK_Btn->click();
    return platform::mrNone;
  });
  std::uint16_t key = platform::vk::kSpace;
  code_->EDIT().key_down(key, platform::ShiftState(platform::Shift::ssCtrl));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(code_->AsText(), "001-K2-0017");
  // A valid code of the data-entry form lets the form fill its companion controls.
  form_->calls.clear();
  // The recorded calls were cleared just before, so the entry looked for below must come from this
  // validation.
  EXPECT_EQ(code_->DoValidate(), LOGIC_TRUE);
  EXPECT_NE(std::find(form_->calls.begin(), form_->calls.end(), "Copy_Segments2Additional DOC_ID"), form_->calls.end());
  form_->segments_form = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Engines, Segment_Dialog_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
