// A definition form whose key is a segmented code, on a real data location (SQLite, and MariaDB when
// a server is given): a branch (a code with names, kept as additional data too) joined by "-" to an
// automatic serial, configured by rows of the extra-data table as a company configures them. The form
// keeps the key's segment dialog, numbers the serial when it saves, and fills its branch, additional
// and name controls from a new key. A levelled key whose first level names the branch dictionary fills
// the same controls from its levels and its father.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "controls/dict_edit.h"
#include "controls/level_dialogs.h"
#include "data_form_fixture.h"
#include "database/table_schema_ops.h"
#include "dictionary/extra_data.h"
#include "forms/search_form.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

constexpr const char* kSegHdr = "ZT_SGDOC_HDR";
constexpr const char* kSegBranch = "ZT_SGBR_TBL";

struct Seg_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> hdr, branch;
  Seg_Tables() {
    hdr = test_db::Test_Sys_Table(kSegHdr, "ZGH", comp);
    branch = test_db::Test_Sys_Table(kSegBranch, "ZGB", comp);
    Register_Table_Schema(kSegHdr, {"DOC_ID;C;20", "ANAME;C;100", "LNAME;C;100", "BR_ID;C;3"}, {{"DOC_ID"}});
    Register_Table_Schema(kSegBranch, {"BR_ID;C;3", "ANAME;C;100", "LNAME;C;100"}, {{"BR_ID"}});
  }
};

Seg_Tables& Seg_Tbls() {
  static Seg_Tables tables;
  return tables;
}

// The form of a key dictionary: the key, the form's own branch control, the branch kept as
// additional data (not stored by the form) and the two-language name.
class Seg_Form : public O_DEForm {
 public:
  Seg_Form(platform::Component* owner, std::string_view sid, std::string_view key_dict) : O_DEForm(owner) {
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "GL";
    auto* prop = new O_DEFrmProp(this);
    prop->Id("ZT_SEG_FORM");
    prop->Default_Events = true;
    const T_Form_Decl decl{.Id = "ZT_SEG_FORM",
                           .ACaption = "مستند بمقاطع",
                           .LCaption = "Segmented document",
                           .Ctrls = {{.Id = "DOC_ID", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = key_dict,
                                      .ACaption = "الرقم", .LCaption = "Number"},
                                     {.Id = "BRANCH", .Kind = T_Decl_Kind::dkCode, .Dict_Fld = "ZT_SGBR",
                                      .ACaption = "الفرع", .LCaption = "Branch", .Col = 1},
                                     {.Id = "BR_EXTRA", .ACaption = "فرع إضافي", .LCaption = "Branch (extra)",
                                      .Row = 1},
                                     {.Id = "NAME", .ACaption = "الاسم", .LCaption = "Name", .Row = 2, .Span = 2}}};
    Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
    Master_Table_Info(Seg_Tbls().hdr.get());
    Dict_ID(key_dict);
    O_Control* key = Ctrl("DOC_ID");
    key->Fld_Name("DOC_ID");
    key->F_Saved2Disk = true;
    key->F_Key_Order = 1;
    key->F_Validate_key = LOGIC_TRUE;
    key->Load_From_Dict();
    // The branch's company is its table's, as the key's is (a segment fills only a control of the
    // key's company).
    Ctrl("BRANCH")->Master_Table_Info(Seg_Tbls().branch.get());
    Ctrl("BRANCH")->Fld_Name("BR_ID");
    Ctrl("BRANCH")->F_Saved2Disk = true;
    Ctrl("BR_EXTRA")->Fld_Name("DA_ZT_SGBR");
    Ctrl("NAME")->Single_Value(LOGIC_FALSE);
    Ctrl("NAME")->Fld_Name_Arab("ANAME");
    Ctrl("NAME")->Fld_Name_Latin("LNAME");
    Ctrl("NAME")->F_Saved2Disk = true;
  }
  O_Control* Ctrl(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
  O_EDIT* Key() { return dynamic_cast<O_EDIT*>(Ctrl("DOC_ID")); }
  // The key validated as it is when the user leaves it.
  T_Logic Enter_Key(const std::string& code) {
    Key()->AsText(code);
    return Key()->DoValidate();
  }
};

class DE_Form_Segments_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    // Declared code controls are the code edits the program's start-up makes them.
    Install_Search_Form_Services();
    for (O_Table_Info* t : {Seg_Tbls().hdr.get(), Seg_Tbls().branch.get()})
      ASSERT_EQ(Prepare_Table(session_id(), *t, *Get_Table_Schema(t->Name())), 0);
    for (const char* br : {"001", "002"}) {
      O_Flds row;
      row.Add_Text_Fld("BR_ID", br);
      row.Add_Text_Fld("ANAME", std::string("فرع ") + br);
      row.Add_Text_Fld("LNAME", std::string("Branch ") + br);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kSegBranch, row), 0);
    }
    Register("ZT_SGBR", {.Id = "ZT_SGBR", .Format = {.Length = 3}, .Caption = {"الفرع", "Branch"},
                         .Name_AFld_Name = "ANAME", .Name_LFld_Name = "LNAME", .Fld_Names = "BR_ID"},
             kSegBranch);
    Register("ZT_SGSER", {.Id = "ZT_SGSER", .Format = {.Length = 4}, .Caption = {"المسلسل", "Serial"},
                          .Fld_Names = "SER_ID"});
    Register("ZT_SGDOC", {.Id = "ZT_SGDOC", .Format = {.Separator = "-"}, .Name_AFld_Name = "ANAME",
                          .Name_LFld_Name = "LNAME", .Fld_Names = "DOC_ID",
                          .Format_Type = T_Format_Type::ftSegmented},
             kSegHdr);
    // Segmented, but the company configured no segments for it.
    Register("ZT_SGBARE", {.Id = "ZT_SGBARE", .Format = {.Length = 8}, .Name_AFld_Name = "ANAME",
                           .Fld_Names = "DOC_ID", .Format_Type = T_Format_Type::ftSegmented},
             kSegHdr);
    // Levels of 3 and 2; the first is a branch.
    O_Dict* levelled = Register("ZT_SGLEV", {.Id = "ZT_SGLEV",
                                             .Format = {.Pad_Zero = '1', .Separator = "-", .Levels = {3, 2}},
                                             .Name_AFld_Name = "ANAME", .Name_LFld_Name = "LNAME",
                                             .Fld_Names = "DOC_ID"},
                               kSegHdr);
    levelled->Format.Levels().Level_Rec(1).Dict_Id = "ZT_SGBR";
    // The branch is kept as additional data too; the serial is numbered.
    int counter = 0;
    for (const auto& [related, serial, additional] :
         std::vector<std::tuple<const char*, const char*, const char*>>{{"ZT_SGBR", "0", "1"}, {"ZT_SGSER", "1", "0"}}) {
      O_Flds row;
      row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
      row.Add_Text_Fld("DICT_ID", "ZT_SGDOC");
      row.Add_Text_Fld("RELATED_DICT", related);
      row.Add_Text_Fld("SHOW_TYPE", "");
      row.Add_Text_Fld("AUTO_SERIAL", serial);
      row.Add_Text_Fld("OBJ_ADD", additional);
      row.Add_Text_Fld("OBJ_SEGMENT", "1");
      row.Add_Num_Fld("COUNTER", ++counter);
      ASSERT_EQ(Add_Rec(session_id(), "GL", Extra_Data_Config_Tbl, row), 0);
    }
    add_extra_data_dict("ZT_SGDOC");
    host.on_form("SEGMENT_DATA", [this](platform::Form& form) { return Compose_Script(form); });
  }
  void TearDown() override {
    Remove_Search_Form_Services();
    Data_Form_Test::TearDown();
    Clear_Dict_Start_Lists();
  }
  O_Dict* Register(const char* id, T_Dict_Def def, const char* table = nullptr) {
    auto dict = New_Dict(std::move(def));
    if (table != nullptr) dict->Master_Table_Info(std::string(table) == kSegHdr ? Seg_Tbls().hdr.get() : Seg_Tbls().branch.get());
    O_Dict* kept = dict.get();
    register_module_dict("GL", std::move(dict));
    return kept;
  }
  Seg_Form* New_Seg_Form(std::string_view key_dict = "ZT_SGDOC") {
    return Open_Form(new Seg_Form(&platform::Application::instance(), session_id(), key_dict));
  }
  // Ctrl+Space on the key composes it in the form's segment dialog: the branch typed, then OK.
  void Compose(Seg_Form* f, const std::string& branch) {
    composed_ = 0;
    compose_form_ = f;
    compose_branch_ = branch;
    std::uint16_t key = platform::vk::kSpace;
    f->Key()->EDIT().key_down(key, platform::ShiftState(platform::Shift::ssCtrl));
    EXPECT_EQ(composed_, 1);
    EXPECT_TRUE(host.unexpected.empty());
  }
  // The user's part in the dialog (the host keeps the first script of a name for good).
  int Compose_Script(platform::Form& form) {
    auto& d = dynamic_cast<TSegment_Data&>(form);
    ++composed_;
    EXPECT_EQ(&d, compose_form_->Segments_Data_Form());
    d.Segment_Ctrl(1)->AsText(compose_branch_);
    d.OK_Btn->click();
    return platform::mrOk;
  }
  std::unique_ptr<O_Flds> Stored(const std::string& doc) {
    O_Flds key;
    auto row = std::make_unique<O_Flds>();
    key.Add_Text_Fld("DOC_ID", doc);
    EXPECT_EQ(Read_Rec(session_id(), kSegHdr, &key, "", row.get()), 0) << doc;
    return row;
  }
  int composed_ = 0;
  Seg_Form* compose_form_ = nullptr;
  std::string compose_branch_;
  bool Shown(const std::string& text) const {
    for (const std::string& s : shown)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_P(DE_Form_Segments_Test, TheDialogIsKeptOnlyForASegmentedKeyWithSegments) {
  for (const auto& [dict, kept] : std::vector<std::tuple<const char*, bool>>{
           {"ZT_SGDOC", true}, {"ZT_SGBARE", false}, {"ZT_SGLEV", false}}) {
    Seg_Form* f = New_Seg_Form(dict);
    TSegment_Data* d = f->Segments_Data_Form();
    EXPECT_EQ(d != nullptr, kept) << dict;
    if (d != nullptr) {
      EXPECT_EQ(d->Parent_Ctrl(), f->Key());
      EXPECT_EQ(d->Count(), 2);
      // The segments' columns were added to the key's table.
      for (const char* column : {"DA_ZT_SGBR", "DA_ZT_SGSER"})
        EXPECT_EQ(Table_Has_Column(session_id(), Seg_Tbls().hdr.get(), column), LOGIC_TRUE) << column;
      // A second start keeps the same dialog.
      f->Activate_Form();
      EXPECT_EQ(f->Segments_Data_Form(), d);
    }
    delete f;
  }
  // The plain document form, numbered automatically, keeps none.
  EXPECT_EQ(New_Doc_Form()->Segments_Data_Form(), nullptr);
}

TEST_P(DE_Form_Segments_Test, NewRecordsTakeTheNextSerialOfTheirBranchAndAStoredOneKeepsIts) {
  Seg_Form* f = New_Seg_Form();
  struct Case {
    std::string branch, saved_as;
  };
  for (const Case& c : std::vector<Case>{{"001", "001-0001"}, {"001", "001-0002"}, {"002", "002-0001"}}) {
    Compose(f, c.branch);
    ASSERT_EQ(f->Key()->DoValidate(), LOGIC_TRUE);
    EXPECT_NE(f->RecExist(), LOGIC_TRUE);
    ASSERT_EQ(f->Do_Save(), 0) << c.saved_as;
    EXPECT_TRUE(Shown("Saved With No : " + c.saved_as)) << c.saved_as;
    const auto row = Stored(c.saved_as);
    EXPECT_EQ(Trim_Text(row->Name_AsText("DA_ZT_SGBR")), c.branch);
    EXPECT_EQ(Trim_Text(row->Name_AsText("DA_ZT_SGSER")), c.saved_as.substr(4));
    EXPECT_EQ(Trim_Text(row->Name_AsText("BR_ID")), c.branch);
    EXPECT_EQ(row->Name_AsText("LNAME"), "Branch " + c.branch);
  }
  // Modified, a stored record keeps its number and serial.
  ASSERT_EQ(f->Enter_Key("001-0001"), LOGIC_TRUE);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  f->Ctrl("NAME")->LText("Renamed");
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Count(kSegHdr), 3);
  const auto row = Stored("001-0001");
  EXPECT_EQ(row->Name_AsText("LNAME"), "Renamed");
  EXPECT_EQ(Trim_Text(row->Name_AsText("DA_ZT_SGSER")), "0001");
  // The next new record of the branch still follows the highest.
  Compose(f, "001");
  ASSERT_EQ(f->Key()->DoValidate(), LOGIC_TRUE);
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_TRUE(Shown("Saved With No : 001-0003"));
}

TEST_P(DE_Form_Segments_Test, ANewSegmentedKeyFillsTheFormsControlsAndAStoredOneDoesNot) {
  Seg_Form* f = New_Seg_Form();
  // A name the user typed first is kept.
  f->Ctrl("NAME")->AText("اسمي");
  ASSERT_EQ(f->Enter_Key("002-    "), LOGIC_TRUE);
  EXPECT_NE(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(Trim_Text(f->Ctrl("BRANCH")->AsText()), "002");
  EXPECT_EQ(Trim_Text(f->Ctrl("BR_EXTRA")->AsText()), "002");
  EXPECT_EQ(f->Ctrl("NAME")->AText(), "اسمي");
  EXPECT_EQ(f->Ctrl("NAME")->LText(), "Branch 002");
  // The dialog shows the code on the form.
  EXPECT_EQ(f->Segments_Data_Form()->Segment_Ctrl(1)->AsText(), "002");

  // A stored record with no names: its key fills nothing.
  O_Flds stored;
  stored.Add_Text_Fld("DOC_ID", "001-0007");
  stored.Add_Text_Fld("DA_ZT_SGSER", "0007");
  ASSERT_EQ(Add_Rec(session_id(), "GL", kSegHdr, stored), 0);
  f->Do_Clear_Form(f);
  ASSERT_EQ(f->Enter_Key("001-0007"), LOGIC_TRUE);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(Trim_Text(f->Ctrl("BRANCH")->AsText()), "");
  EXPECT_EQ(Trim_Text(f->Ctrl("BR_EXTRA")->AsText()), "");
  EXPECT_EQ(Trim_Text(f->Ctrl("NAME")->AText()), "");
  EXPECT_EQ(Trim_Text(f->Ctrl("NAME")->LText()), "");
  EXPECT_EQ(f->Segments_Data_Form()->Segment_Ctrl(2)->AsText(), "0007");
}

// A new code below a stored father takes the texts of its levels but none of the father's names: they
// would be saved as the new code's own when the user names it in one language only.
TEST_P(DE_Form_Segments_Test, ANewLevelledKeyTakesItsLevelsButNotItsFathersNames) {
  O_Flds father;
  father.Add_Text_Fld("DOC_ID", "001-00");
  father.Add_Text_Fld("ANAME", "رئيسي");
  father.Add_Text_Fld("LNAME", "Head");
  ASSERT_EQ(Add_Rec(session_id(), "GL", kSegHdr, father), 0);
  Seg_Form* f = New_Seg_Form("ZT_SGLEV");
  ASSERT_EQ(f->Enter_Key("001-05"), LOGIC_TRUE);
  EXPECT_NE(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(Trim_Text(f->Ctrl("BR_EXTRA")->AsText()), "001");
  EXPECT_EQ(Trim_Text(f->Ctrl("NAME")->AText()), "");
  EXPECT_EQ(Trim_Text(f->Ctrl("NAME")->LText()), "");
  // The father itself is stored: nothing is filled.
  f->Do_Clear_Form(f);
  ASSERT_EQ(f->Enter_Key("001-00"), LOGIC_TRUE);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(Trim_Text(f->Ctrl("BR_EXTRA")->AsText()), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, DE_Form_Segments_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
